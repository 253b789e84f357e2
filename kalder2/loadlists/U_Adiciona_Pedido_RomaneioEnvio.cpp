// Sending a load list to expedition: the freight and registry checks, then
// the writes in one transaction (or, inside the caller's, a savepoint).
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "data/Database.h"
#include "data/Param.h"
#include "data/PgSession.h"
#include "data/Query.h"
#include "orders/U_DigitacaoPedido.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "vcl/Application.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/SpeedButton.h"

#include <memory>

namespace kalder2 {

namespace {

// The send's writes as one unit on a savepoint of their own: a failure
// undoes only them, never the session's other pending work. Without a
// transaction of the caller's the session then commits; inside one the
// caller decides.
class EscritaEnvio
{
public:
    explicit EscritaEnvio(data::TDatabase& db)
        : db_(db)
        , doChamador_(db.InTransaction())
    {
        db_.Session().BeginUnit();
    }
    ~EscritaEnvio()
    {
        if (feito_)
            return;
        try {
            db_.Session().EndUnit(false);
        } catch (...) { }
    }
    void Conclui()
    {
        feito_ = true;
        db_.Session().EndUnit(true);
        if (!doChamador_)
            db_.Commit();
    }

private:
    data::TDatabase& db_;
    bool doChamador_;
    bool feito_ = false;
};

} // namespace

void TF_AdicionaPedidoRomaneio::b_enviarClick(vcl::TObject*)
{
    if (!b_enviar->Enabled())
        return;
    EnviaExpedicao();
}

bool TF_AdicionaPedidoRomaneio::EnviaExpedicao()
{
    if (Q_Inverte_Ordem)
        Q_Inverte_Ordem->Close();
    // One key throughout: the list's own.
    const double romaneio = ChaveRomaneio();
    if (!lista_->ValidaTipoFretePedidoRomaneio(romaneio))
        return false;
    {
        auto consulta = std::make_unique<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
        consulta->gerenciaConsultaClienteSefaz(romaneio);
        if (consulta->bloqueado) {
            Application()->MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (")
                    + rtl::FloatToStr(romaneio) + QStringLiteral(") possui Cliente(s) Bloqueado(s). ")
                    + QChar(13) + consulta->sMsg,
                vcl::mtError, {vcl::mbOK});
            return false;
        }
        if (consulta->qtdeNaoConsultado > 0) {
            if (Application()->MessageDlg(
                    QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. "
                                   "Deseja Liberar o Romaneio para Expedição?"),
                    vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
                != vcl::mrYes)
                return false;
            if (!consulta->validarPedidosSemConsulta())
                return false;
        }
    }

    data::TDatabase* db = lista_->MainTable->Database();
    if (!db)
        throw rtl::Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    try {
        EscritaEnvio escrita(*db);
        if (Livre()) {
            std::unique_ptr<data::TQuery> p(
                NovaConsulta(QStringLiteral(" select /*PRG# 0231*/ utiliza_ordem_entrega from "
                                            "vorta_ven.parametros where codigo_empresa = "
                                            ":codigo_empresa ")));
            p->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(lista_->ComboEmpresa->KeyValue());
            p->Open();
            if (p->IsEmpty()) {
                Application()->MessageDlg(
                    QStringLiteral("É necessário configurar o tipo da ordem do romaneio ") + QChar(13)
                        + QStringLiteral("no programa de parâmetros de vendas. "),
                    vcl::mtWarning, {vcl::mbOK});
                return false;
            }
            if (p->Fields(0)->AsInteger() == 1) {
                Q_Inverte_Ordem->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
                Q_Inverte_Ordem->ExecSQL();
            }
        }
        std::unique_ptr<data::TQuery> u(NovaConsulta(QStringLiteral(" update ") + TagRomaneio(variante_)
            + QStringLiteral(" vorta_ven.romaneio set expedido = 1, observacoes = :observacoes where "
                             "sequencial_romaneio = :romaneio")));
        u->ParamByName(QStringLiteral("observacoes"))->SetAsString(Edit1->Text());
        u->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(romaneio);
        u->ExecSQL();
        escrita.Conclui();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (...) {
        // Rolled back: the list stays pending and shown.
        Application()->HandleException(this, std::current_exception());
        return false;
    }

    GroupBox2->SetCaption(QStringLiteral("Romaneio"));
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    HabilitaBotaoRomaneio();
    Q_Pedido_Romaneio->Close();
    Edit1->Clear();
    return true;
}

} // namespace kalder2
