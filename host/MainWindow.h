#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;

namespace host {

class CertificadosHost;
class HostApplication;

// The host's desktop window: a menu entry for each window a plug-in exports,
// the company choice and the host's own error messages.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(HostApplication& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    QComboBox* CompanyCombo() const { return companyCombo_; }
    HostApplication& App() { return app_; }
    // The certificate windows, made when first opened.
    CertificadosHost& Certificados();

private:
    void BuildMenus();
    void FillCompanies();
    void CompanyChanged(int index);
    void ShowCompany();
    // Runs a host action; a failure is shown in the host's own message box.
    void Guarded(const std::function<void()>& action);

    HostApplication& app_;
    QComboBox* companyCombo_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* companyName_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<CertificadosHost> certificados_;
};

} // namespace host
