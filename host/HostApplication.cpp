#include "host/HostApplication.h"

#include "host/HostError.h"
#include "host/PluginLibrary.h"
#include "host/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace host {

namespace {

// The plug-ins the host knows, in the order it loads them.
const char* const kPlugins[] = {"Kalder_2", "Kalder"};

// Every window export the host offers. An entry shows only when its plug-in
// exports it.
const struct
{
    const char* library;
    const char* exportName;
    const char* caption;
    bool modal;
} kForms[] = {
    {"Kalder_2", "Ex_F_DigitacaoPedido", "Digitação de &Pedidos", false},
    {"Kalder_2", "Ex_F_DigitacaoPedido", "Digitação de Pedidos (&modal)", true},
    {"Kalder", "Ex_F_ParametrosVenda", "Parâmetros de &Vendas", false},
    {"Kalder", "Ex_F_ParametrosVenda", "Parâmetros de Vendas (m&odal)", true},
};

} // namespace

HostApplication::HostApplication(SessionSettings settings)
    : settings_(std::move(settings))
    , company_(settings_.company)
{ }

HostApplication::~HostApplication()
{
    Stop();
}

QString HostApplication::PluginDir() const
{
    if (!settings_.pluginDir.isEmpty())
        return settings_.pluginDir;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../plugins"));
}

void HostApplication::Start()
{
    session_ = std::make_unique<Session>(settings_);
    const QDir dir(PluginDir());
    for (const char* name : kPlugins) {
        const QString file = dir.filePath(QStringLiteral("lib%1.so").arg(QLatin1String(name)));
        if (!QFileInfo::exists(file))
            continue;
        plugins_.emplace_back(QString::fromLatin1(name), std::make_unique<PluginLibrary>(file));
    }
    if (plugins_.empty())
        throw HostError(QStringLiteral("Nenhuma biblioteca encontrada em %1").arg(dir.absolutePath()));
    SyncAll();
}

void HostApplication::SyncAll()
{
    session_->SetCompany(company_);
    for (auto& [name, library] : plugins_) {
        if (library->Has("DBSync")) {
            SyncSessionRows(*library);
        } else if (library->Has("DBSyncXE")) {
            QByteArray text = session_->ConnectionText(company_);
            library->DBSyncXE(text);
            // The password lives no longer than the call.
            text.fill('\0');
        }
    }
}

void HostApplication::SyncSessionRows(PluginLibrary& library)
{
    // Each DBSync reads and deletes the session rows, so each gets them anew.
    session_->WriteSessionRows(settings_.language, company_);
    library.DBSync(session_->Handle());
}

void HostApplication::Stop()
{
    // Plug-ins first: their windows and datasets use the session.
    while (!plugins_.empty())
        plugins_.pop_back();
    session_.reset();
}

void HostApplication::ChooseCompany(const QString& code)
{
    company_ = code;
    session_->SetCompany(company_);
    // A library with a session of its own is told the company on it; a
    // second DBSyncXE would connect again.
    for (auto& [name, library] : plugins_) {
        if (library->Has("DBSync"))
            SyncSessionRows(*library);
        else if (library->Has("SetEmpresa"))
            library->SetEmpresa(company_.toDouble());
    }
}

PluginLibrary* HostApplication::Library(const QString& name) const
{
    for (const auto& [libraryName, library] : plugins_) {
        if (libraryName == name)
            return library.get();
    }
    return nullptr;
}

void* HostApplication::Export(const QString& library, const char* exportName) const
{
    PluginLibrary* lib = Library(library);
    return lib && lib->Loaded() && lib->Has(exportName) ? lib->Bind(exportName) : nullptr;
}

std::vector<HostApplication::FormEntry> HostApplication::Forms() const
{
    std::vector<FormEntry> forms;
    for (const auto& form : kForms) {
        const QString library = QString::fromLatin1(form.library);
        PluginLibrary* loaded = Library(library);
        if (loaded && loaded->Has(form.exportName))
            forms.push_back({library, form.exportName, QString::fromUtf8(form.caption), form.modal});
    }
    return forms;
}

void HostApplication::Open(const FormEntry& entry)
{
    PluginLibrary* library = Library(entry.library);
    if (!library)
        throw HostError(QStringLiteral("A biblioteca %1 não está carregada").arg(entry.library));
    library->OpenForm(entry.exportName, entry.modal);
}

} // namespace host
