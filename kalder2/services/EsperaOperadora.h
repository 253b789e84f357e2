#pragma once

#include <QElapsedTimer>

#include <functional>
#include <memory>

class QProgressDialog;

namespace kalder2 {

// The user's side of one request to the card operator: the wait cursor from
// the start and, once the request has waited a second, a progress box whose
// "Cancelar" ends it. Lives for one request, on the user-interface thread;
// without a widget application it only counts the time.
class TEsperaOperadora
{
public:
    static constexpr int kAtrasoCaixaMs = 1000;

    // aoMostrar, when given, is called with the box as it appears.
    explicit TEsperaOperadora(std::function<void(QProgressDialog&)> aoMostrar = {});
    ~TEsperaOperadora();
    TEsperaOperadora(const TEsperaOperadora&) = delete;
    TEsperaOperadora& operator=(const TEsperaOperadora&) = delete;

    // For the request's KeepWaiting: shows the box when its time has come
    // and lets the window system paint it; false once the user cancelled.
    bool Continuar();
    bool Cancelada() const { return cancelada_; }

private:
    QElapsedTimer relogio_;
    std::function<void(QProgressDialog&)> aoMostrar_;
    std::unique_ptr<QProgressDialog> caixa_;
    bool cursor_ = false;
    bool cancelada_ = false;
};

} // namespace kalder2
