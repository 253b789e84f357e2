#pragma once

#include "framework/C_Form5.h"
#include "vcl/Graphics.h"

#include <QColor>
#include <QList>
#include <QString>

namespace vcl {
class TLabel;
class TProgressBar;
class TRichEdit;
} // namespace vcl

namespace kalder2 {

class TF_SEFAZ;

// Checks the registry situation of the clients of a load list's orders,
// records occurrences, blocks and each order's situation on "Data_Base"
// (nothing commits here) and builds the coloured result table. Shown
// modally, it runs the check once per show, at its first activation.
class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5
{
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(rtl::TComponent* owner);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"); }

    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    QString sMsg;

    // The user who confirmed the release in validarPedidosSemConsulta.
    QString usuarioLiberacao;

    vcl::TLabel* lblConsultandoRomaneio;
    vcl::TProgressBar* barraProgressoConsulta;
    vcl::TRichEdit* redtResultado;

    // Shows the window (which runs the check) when some order category asks for it.
    void gerenciaConsultaClienteSefaz(double romaneio);
    bool RomaneioExigeConsulta(double romaneio);
    void executaConsultaSefaz();
    // Lets a user with the right release the load list after confirming
    // their password; aborts silently when the current user lacks the right.
    bool validarPedidosSemConsulta();

    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);

    struct Linha
    {
        QString texto;
        QColor cor;
    };
    // The result table, line by line with its colour.
    const QList<Linha>& Resultado() const { return resultado_; }

    TF_SEFAZ* F_SEFAZ = nullptr;

private:
    void LimpaResultado();
    bool PodeLiberarRomaneio(const QString& usuario);
    void ConsultaClientesRomaneio(double romaneio);
    void AdicionaLinhaResultado(const QString& texto, vcl::TColor cor);
    QString SituacaoBloqueioCliente(double cliente);
    void GravaOcorrenciaCliente(
        double cliente, const QString& cgc, const QString& historico, const QString& xml);
    void GravaBloqueioCliente(double cliente);
    void AtualizaSituacaoSefazPedido(const QString& situacao, int tipo, double pedido);
    void AdicionaMsg(const QString& codigo);

    QList<Linha> resultado_;
    bool consultaFeita_ = false;
};

} // namespace kalder2
