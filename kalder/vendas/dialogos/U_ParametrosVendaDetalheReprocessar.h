#pragma once

#include "framework/C_Single_FormXE.h"

#include "forms/Consultas.h"
#include "rtl/DateTime.h"

namespace vcl {
class TDateTimePicker;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace vcl

namespace kalder {

// The first day the largest accumulation is proposed to recompute, from the
// server's date: Sunday 3 days back, Monday and Tuesday 4, the other days 2.
rtl::TDateTime InicioReprocessamentoAcumulo(rtl::TDateTime hojeServidor);

// A recomputation of the host's client debt package, for one client (0:
// all) and a period or a date. The call runs in a transaction of its own,
// committed only when it succeeds.
class TDialogoReprocessar : public TCF_Single_FormXE
{
public:
    TDialogoReprocessar(rtl::TComponent* owner, const QString& nome, const QString& caption);

    vcl::TSpeedButton* B_Reprocessar;
    vcl::TPanel* pnlDatas;
    vcl::TEdit* edtCliente;
    vcl::TSpeedButton* btnCliente;
    vcl::TLabel* lblNomeCliente;
    vcl::TPanel* pnlReprocessando;

    // The client typed (0 for all); raises when the text is no whole number.
    double Cliente() const;

    void edtClienteExit(vcl::TObject* Sender);
    void edtClienteKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void btnClienteClick(vcl::TObject* Sender);
    void B_ReprocessarClick(vcl::TObject* Sender);

protected:
    // The checks and the call of each dialog.
    virtual void Reprocessa() = 0;
    // Runs the block with the panel shown; "Reprocessamento concluído com sucesso!" after.
    void Executa(const QString& sql, std::initializer_list<forms::TValor> valores);
};

// "Reprocessar Maior Acúmulo": a period that ends before today.
class TF_ParametrosVendaDetalheReprocessarMaiorAcumulo : public TDialogoReprocessar
{
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(rtl::TComponent* owner);
    ~TF_ParametrosVendaDetalheReprocessarMaiorAcumulo() override;
    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheReprocessarMaiorAcumulo");
    }

    vcl::TDateTimePicker* dtpInicio;
    vcl::TDateTimePicker* dtpFim;

    void FormShow(vcl::TObject* Sender);

protected:
    void Reprocessa() override;
};

// "Reprocessar Maior Exposição Cliente": a base date up to today.
class TF_ParametrosVendaDetalheReprocessarMaiorExposicao : public TDialogoReprocessar
{
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorExposicao(rtl::TComponent* owner);
    ~TF_ParametrosVendaDetalheReprocessarMaiorExposicao() override;
    QString ClassName() const override
    {
        return QStringLiteral("TF_ParametrosVendaDetalheReprocessarMaiorExposicao");
    }

    vcl::TDateTimePicker* dtpDataBase;

    void FormShow(vcl::TObject* Sender);

protected:
    void Reprocessa() override;
};

extern TF_ParametrosVendaDetalheReprocessarMaiorAcumulo* F_ParametrosVendaDetalheReprocessarMaiorAcumulo;
extern TF_ParametrosVendaDetalheReprocessarMaiorExposicao* F_ParametrosVendaDetalheReprocessarMaiorExposicao;

} // namespace kalder
