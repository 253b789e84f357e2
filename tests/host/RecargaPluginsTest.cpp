// Both plug-ins loaded, used and unloaded again and again in one process, as
// a host that opens and closes them during a day. Once a library is gone, the
// pages it held are kept unreadable, as the host's later allocations would
// take them: anything the process still points at in an unloaded library
// faults at the next round instead of reading what happens to lie there.
#include "host/PluginLibrary.h"
#include "host/Session.h"
#include "host/SessionSettings.h"
#include "support/TestDatabase.h"

#include "rtl/CodePage.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScriptedUiDriver.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct Faixa
{
    uintptr_t Inicio = 0;
    uintptr_t Fim = 0;
};

// Where the library of that file name is mapped; empty when it is not loaded.
Faixa FaixaDaBiblioteca(const QString& caminho)
{
    struct Busca
    {
        QByteArray Nome;
        Faixa Achada;
    } busca{QFileInfo(caminho).canonicalFilePath().toLocal8Bit(), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            auto* b = static_cast<Busca*>(dados);
            if (!info->dlpi_name
                || QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).canonicalFilePath()
                    != QString::fromLocal8Bit(b->Nome))
                return 0;
            const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
            uintptr_t inicio = UINTPTR_MAX, fim = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type != PT_LOAD)
                    continue;
                inicio = std::min<uintptr_t>(inicio, info->dlpi_addr + p.p_vaddr);
                fim = std::max<uintptr_t>(fim, info->dlpi_addr + p.p_vaddr + p.p_memsz);
            }
            b->Achada = {inicio & ~(pagina - 1), (fim + pagina - 1) & ~(pagina - 1)};
            return 1;
        },
        &busca);
    return busca.Achada;
}

// The pages of an unloaded library, unreadable for the rest of the process;
// false when something else has already taken part of them.
bool Interdita(const Faixa& f)
{
    void* p = mmap(reinterpret_cast<void*>(f.Inicio), f.Fim - f.Inicio, PROT_NONE,
        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (p == MAP_FAILED)
        return false;
    if (p != reinterpret_cast<void*>(f.Inicio)) {
        munmap(p, f.Fim - f.Inicio);
        return false;
    }
    return true;
}

QWidget* TopLevel(const QString& objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

// The plug-in's application, found through a global its load created, with a
// scripted user that expects nothing.
vcl::ScriptedUiDriver* UsuarioRoteirizado(const char* global)
{
    auto* form = dynamic_cast<vcl::TForm*>(TopLevel(QLatin1String(global)));
    vcl::TApplication* app = form ? vcl::TApplication::Of(form) : nullptr;
    if (!app)
        return nullptr;
    auto driver = std::make_unique<vcl::ScriptedUiDriver>();
    driver->SetFailureHandler([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    vcl::ScriptedUiDriver* d = driver.get();
    app->SetDriver(std::move(driver));
    return d;
}

class RecargaPlugins : public testsupport::DatabaseTest
{
protected:
    // Load, open the list window modeless, LibExit and unload; then the
    // library's pages are kept from every later use.
    void Rodada(const QString& caminho, const char* global, const char* lista,
        const std::function<void(host::PluginLibrary&)>& abre)
    {
        SCOPED_TRACE(QFileInfo(caminho).fileName().toStdString());
        Faixa faixa;
        {
            host::PluginLibrary biblioteca(caminho);
            vcl::ScriptedUiDriver* usuario = UsuarioRoteirizado(global);
            ASSERT_NE(usuario, nullptr) << "the load did not create " << global;
            faixa = FaixaDaBiblioteca(caminho);
            ASSERT_NE(faixa.Inicio, 0u);
            abre(biblioteca);
            QWidget* janela = TopLevel(QLatin1String(lista));
            ASSERT_NE(janela, nullptr) << lista;
            EXPECT_TRUE(janela->isVisible()) << lista;
            // The window laid out and painted, as the desktop would.
            janela->grab();
            usuario->VerifyDone();
            biblioteca.Unload();
        }
        EXPECT_EQ(TopLevel(QLatin1String(lista)), nullptr) << lista;
        ASSERT_EQ(FaixaDaBiblioteca(caminho).Inicio, 0u) << "dlclose kept the library";
        interditadas_ += Interdita(faixa) ? 1 : 0;
    }

    int interditadas_ = 0;
};

TEST_F(RecargaPlugins, BothPluginsLoadUnloadAndLoadAgainOpeningTheirListEachTime)
{
    host::SessionSettings settings;
    settings.connection.emplace_back(QStringLiteral("dbname"), QString::fromStdString(database().name()));
    host::Session sessao(settings);
    sessao.WriteSessionRows(QStringLiteral("1"), QStringLiteral("1"));
    const QByteArray texto = rtl::UnicodeToCp1252(QStringLiteral("SERVER NAME=")
        + QString::fromStdString(database().connectionString()) + QStringLiteral("\nUSER NAME=")
        + QString::fromUtf8(PQuser(conn())) + QStringLiteral("\nPASSWORD=\n"));
    constexpr int kRodadas = 4;
    for (int rodada = 0; rodada < kRodadas && !HasFatalFailure(); ++rodada) {
        SCOPED_TRACE(rodada);
        Rodada(
            QStringLiteral(KALDER_PATH), "Global_Library", "F_ParametrosVenda", [&](host::PluginLibrary& b) {
                b.DBSyncXE(texto);
                b.OpenForm("Ex_F_ParametrosVenda", false);
            });
        Rodada(QStringLiteral(KALDER2_PATH), "F_PesquisaGlobal5", "F_DigitacaoPedido",
            [&](host::PluginLibrary& b) {
                b.DBSync(sessao.Handle());
                b.Ex_F_DigitacaoPedido(false);
            });
    }
    // Most rounds find the pages still free; without any, the rounds would prove little.
    EXPECT_GE(interditadas_, kRodadas);
}

} // namespace
