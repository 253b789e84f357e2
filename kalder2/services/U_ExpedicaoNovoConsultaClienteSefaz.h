#pragma once

#include "vcl/Form.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kalder2 {

class TF_SEFAZ;

// Checks the registry situation of the clients of a load list's orders,
// records occurrences, blocks and each order's situation on "Data_Base"
// (nothing commits here) and builds the coloured result table.
class TF_ExpedicaoNovoConsultaClienteSefaz : public vcl::TForm
{
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(rtl::TComponent* owner);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"); }

    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    QString sMsg;

    // Runs the check once when some order category asks for it.
    void gerenciaConsultaClienteSefaz(double romaneio);
    bool RomaneioExigeConsulta(double romaneio);
    void executaConsultaSefaz();

    struct Linha
    {
        QString texto;
        QColor cor;
    };
    // The result table, line by line with its colour.
    const QList<Linha>& Resultado() const { return resultado_; }

    TF_SEFAZ* F_SEFAZ = nullptr;

private:
    void ConsultaClientesRomaneio(double romaneio);
    void AdicionaLinhaResultado(const QString& texto, const QColor& cor);
    QString SituacaoBloqueioCliente(double cliente);
    void GravaOcorrenciaCliente(
        double cliente, const QString& cgc, const QString& historico, const QString& xml);
    void GravaBloqueioCliente(double cliente);
    void AtualizaSituacaoSefazPedido(const QString& situacao, int tipo, double pedido);
    void AdicionaMsg(const QString& codigo);

    QList<Linha> resultado_;
};

} // namespace kalder2
