/*
 * Builds the main window and passes its menu and company choices on to the application object.
 * Construction already reads the loaded plug-ins and the session, so HostApplication must have
 * been started before. A company choice goes from the combo box through CompanyChanged to
 * ChooseCompany, and ShowCompany then refreshes the name, status line and logo. Actions that may
 * fail run through Guarded, which keeps their exceptions out of Qt's event handling.
 */
#include "host/MainWindow.h"

#include "host/CertificadosHost.h"
#include "host/HostApplication.h"
#include "host/HostError.h"
#include "host/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace host {

MainWindow::MainWindow(HostApplication& app, QWidget* parent)
    : QMainWindow(parent)
    , app_(app)
{
    setObjectName(QStringLiteral("VelmoroMainWindow"));
    setWindowTitle(QStringLiteral("Velmoro"));

    auto* toolbar = addToolBar(QStringLiteral("Empresa"));
    toolbar->setObjectName(QStringLiteral("CompanyToolBar"));
    toolbar->setMovable(false);
    companyCombo_ = new QComboBox(toolbar);
    companyCombo_->setObjectName(QStringLiteral("CompanyCombo"));
    companyCombo_->setMinimumWidth(320);
    auto* central = new QWidget(this);
    logo_ = new QLabel(central);
    logo_->setObjectName(QStringLiteral("CompanyLogo"));
    logo_->setAlignment(Qt::AlignCenter);
    companyName_ = new QLabel(central);
    companyName_->setObjectName(QStringLiteral("CompanyName"));
    companyName_->setAlignment(Qt::AlignCenter);

    toolbar->addWidget(new QLabel(QStringLiteral("Empresa: "), toolbar));
    toolbar->addWidget(companyCombo_);
    auto* layout = new QVBoxLayout(central);
    layout->addStretch();
    layout->addWidget(logo_);
    layout->addWidget(companyName_);
    layout->addStretch();
    setCentralWidget(central);
    resize(900, 600);

    // A permanent label: menu hints would wipe a status message.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusSessao"));
    statusBar()->addPermanentWidget(status_, 1);
    BuildMenus();
    // Ends in ShowCompany, which writes to the logo, name and status labels, so all of them must
    // exist by now.
    FillCompanies();
    // Connected after the first fill, so selecting the starting company does not sync the plug-ins
    // once more.
    connect(companyCombo_, &QComboBox::currentIndexChanged, this, &MainWindow::CompanyChanged);
}

// Defined here because deleting through the unique_ptr needs the complete CertificadosHost, which
// the header only declares.
MainWindow::~MainWindow() = default;

CertificadosHost& MainWindow::Certificados()
{
    if (!certificados_)
        certificados_ = std::make_unique<CertificadosHost>(app_);
    return *certificados_;
}

void MainWindow::BuildMenus()
{
    QMenu* system = menuBar()->addMenu(QStringLiteral("&Sistema"));
    system->setObjectName(QStringLiteral("MenuSistema"));
    QAction* quit = system->addAction(QStringLiteral("Sai&r"));
    quit->setObjectName(QStringLiteral("ActionSair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* sales = menuBar()->addMenu(QStringLiteral("&Vendas"));
    sales->setObjectName(QStringLiteral("MenuVendas"));
    for (const HostApplication::FormEntry& entry : app_.Forms()) {
        QAction* action = sales->addAction(entry.caption);
        // The suffix keeps two entries for one export apart: "Action_Ex_F_DigitacaoPedido" and
        // "Action_Ex_F_DigitacaoPedido_Modal".
        action->setObjectName(
            QStringLiteral("Action_%1%2")
                .arg(QLatin1String(entry.exportName), entry.modal ? QStringLiteral("_Modal") : QString()));
        // The entry is captured by copy, since the vector returned by Forms() is gone once the
        // loop ends.
        connect(action, &QAction::triggered, this,
            [this, entry] { Guarded([this, entry] { app_.Open(entry); }); });
    }
    sales->setEnabled(!sales->isEmpty());

    QMenu* certificates = menuBar()->addMenu(QStringLiteral("&Certificados"));
    certificates->setObjectName(QStringLiteral("MenuCertificados"));
    QAction* certificate = certificates->addAction(QStringLiteral("Certificado de &Inspeção"));
    certificate->setObjectName(QStringLiteral("ActionCertificadoInspecao"));
    connect(certificate, &QAction::triggered, this,
        [this] { Guarded([this] { Certificados().AbreCertificado(); }); });
    QAction* standAlone = certificates->addAction(QStringLiteral("Certificado Inspeção &Avulsa"));
    standAlone->setObjectName(QStringLiteral("ActionCertificadoAvulsa"));
    connect(
        standAlone, &QAction::triggered, this, [this] { Guarded([this] { Certificados().AbreAvulso(); }); });
}

void MainWindow::FillCompanies()
{
    Guarded([this] {
        // Adding the first item to an empty combo box already changes its index; the blocker keeps
        // the fill from counting as a user's choice.
        const QSignalBlocker block(companyCombo_);
        // The bare code is stored as item data beside the "(code) name" text, and CompanyChanged
        // reads it back from there.
        for (const Session::Company& company : app_.session().Companies())
            companyCombo_->addItem(QStringLiteral("(%1) %2").arg(company.code, company.name), company.code);
        // An unknown code makes findData return -1, which leaves nothing selected; ShowCompany
        // then falls back to "Empresa" and the code.
        companyCombo_->setCurrentIndex(companyCombo_->findData(app_.company()));
    });
    ShowCompany();
}

void MainWindow::CompanyChanged(int index)
{
    // An index of -1 means no selection, so there is no code to choose.
    if (index < 0)
        return;
    Guarded([this, index] { app_.ChooseCompany(companyCombo_->itemData(index).toString()); });
    ShowCompany();
}

void MainWindow::ShowCompany()
{
    companyName_->setText(companyCombo_->currentIndex() >= 0
            ? companyCombo_->currentText()
            : QStringLiteral("Empresa %1").arg(app_.company()));
    status_->setText(
        Session::StatusText(app_.session().UserName(), companyName_->text(), app_.session().DatabaseName()));
    // The logo is read last and guarded by itself, so a failure there leaves the name and status
    // already set.
    Guarded([this] {
        QPixmap pixmap;
        if (pixmap.loadFromData(app_.session().CompanyLogo(app_.company())))
            logo_->setPixmap(pixmap);
        else
            logo_->clear();
    });
}

void MainWindow::Guarded(const std::function<void()>& action)
{
    try {
        // HostError is a std::exception too, so its handler has to come first for its QString text
        // to be used unconverted.
        action();
    } catch (const HostError& e) {
        QMessageBox::critical(this, QStringLiteral("Velmoro"), e.Message());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Velmoro"), QString::fromLocal8Bit(e.what()));
    }
}

} // namespace host
