// Sending a load list to expedition: the freight and registry checks, then
// the writes as one savepoint unit, committed unless the caller's
// transaction is open.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "common/Consultas.h"
#include "data/Database.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/Recusa.h"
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
    if (!ValidaTipoFretePedidoRomaneio(romaneio))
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

    data::TDatabase* db = Q_Pedidos->Database();
    if (!db)
        throw rtl::Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    bool semParametro = false;
    try {
        // The send's writes are one savepoint unit: a failure undoes only
        // them, never the session's other pending work. Without a
        // transaction of the caller's the unit then commits; inside one the
        // caller decides.
        data::TUnitOfWork envio(*db, data::TUnitOfWork::Savepoint);
        if (Livre()) {
            auto p = Consulta(this,
                QStringLiteral(
                    R"( select /*PRG# 0231*/ utiliza_ordem_entrega from vorta_ven.parametros where codigo_empresa = :codigo_empresa )"),
                {{"codigo_empresa", filtro_.Empresa}});
            p->Open();
            if (p->IsEmpty()) {
                forms::Recusa(this,
                    QStringLiteral("É necessário configurar o tipo da ordem do romaneio ") + QChar(13)
                        + QStringLiteral("no programa de parâmetros de vendas. "),
                    vcl::mtWarning, [&semParametro] { semParametro = true; });
            }
            if (p->Fields(0)->AsInteger() == 1) {
                Q_Inverte_Ordem->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
                Q_Inverte_Ordem->ExecSQL();
            }
        }
        auto u = Consulta(this,
            QStringLiteral(
                R"( update %1 vorta_ven.romaneio set expedido = 1, observacoes = :observacoes where sequencial_romaneio = :romaneio)")
                .arg(TagRomaneio(variante_)),
            {{"observacoes", Edit1->Text()}, {"romaneio", romaneio}});
        u->ExecSQL();
        envio.Commit();
    } catch (const rtl::EAbort&) {
        if (semParametro)
            return false;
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
    // The totals follow the emptied grid.
    LimpaRotulos();
    Edit1->Clear();
    // The list leaves the window: the user is told which one went.
    Application()->MessageDlg(QStringLiteral("Romaneio ") + rtl::FloatToStr(romaneio)
            + QStringLiteral(" enviado para a expedição."),
        vcl::mtInformation, {vcl::mbOK});
    return true;
}

} // namespace kalder2
