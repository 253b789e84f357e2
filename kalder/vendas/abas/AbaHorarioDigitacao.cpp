/*
 * Builds the tab that holds a company's hours for typing orders, and the dialog that gives one
 * user hours of their own. The company's hours are bound to the main window's row, while the
 * exceptions live in a separate cached query, tied to that row's company each time it opens. A
 * button first checks the right to write, then runs one action on a dialog made for it, and the
 * list is read again afterwards. Posting an exception passes through RecusaHorarioExcecao while
 * the rule's box is ticked. The same box enables or disables the other controls, at construction,
 * on a click and on the window's show.
 */
#include "vendas/abas/AbaHorarioDigitacao.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Math.h"
#include "vcl/Application.h"
#include "vcl/CxDBTimeEdit.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

#include <cmath>

namespace kalder {

// BeforePost reads this pointer to choose which window its refusal belongs to, so it must be null
// whenever no dialog is alive.
TF_ParametrosVendaDetalheExcecoesHorario* F_ParametrosVendaDetalheExcecoesHorario = nullptr;

namespace {

// Serves both as the column name and as the name of the bind parameter in the two queries below,
// so renaming one means renaming the other.
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kUsuario = QStringLiteral("USUARIO");

// The two DESC_ columns are text made for the grid, such as "08:30". The dialog edits the date
// columns beside them, and AfterOpen keeps the text ones out of the generated updates.
const QString kSqlExcecoes = QStringLiteral(
    "SELECT E.ID_USUARIO_EXCECAO_HORARIO, E.CODIGO_EMPRESA, E.USUARIO, E.HORARIO_INICIAL, E.HORARIO_FINAL,\n"
    "       TO_CHAR(E.HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL,\n"
    "       TO_CHAR(E.HORARIO_FINAL, 'HH24:MI') DESC_HORARIO_FINAL\n"
    "  FROM VORTA_VEN.USUARIO_EXCECAO_HORARIO E\n"
    " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    " ORDER BY E.USUARIO");

// The company's employees with a user name, none that has hours of its own
// in any company.
const QString kSqlUsuarios
    = QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                     "  FROM VORTA_RH.FUNCIONARIO F\n"
                     " WHERE F.USERNAME IS NOT NULL\n"
                     "   AND F.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                     "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.USUARIO_EXCECAO_HORARIO E\n"
                     "                    WHERE E.USUARIO = F.USERNAME)\n"
                     " ORDER BY F.USERNAME");

// The whole part of a date-time is the day and the fraction is the time, so Frac drops the date:
// 0.75 gives 64800, which is 18:00. Rounding hides the small errors of the floating fraction,
// which could otherwise make two equal times differ by a second. The final remainder brings a time
// that rounds up to 86400 back to 0, midnight.
qint64 SegundosDoDia(const rtl::Variant& hora)
{
    return std::llround(rtl::Frac(double(hora.AsDateTime())) * 86400.0) % 86400;
}

// Makes one row with a label and a time edit bound to `campo`. The edit gets `nome` itself, while
// the panel and the label get it with a prefix, so a name must be unique within `dono`. It serves
// both the tab's company hours and the dialog's user hours.
vcl::TcxDBTimeEdit* NovaHora(rtl::TComponent* dono, const char* nome, const char* caption,
    data::TDataSource* fonte, const char* campo, vcl::TWinControl* pai)
{
    auto* linha = NovoPainel(dono, QStringLiteral("pnl") + QLatin1String(nome), pai, true);
    auto* rotulo
        = forms::NovoRotulo(dono, QStringLiteral("lbl") + QLatin1String(nome), QString::fromUtf8(caption));
    rotulo->SetAlignment(vcl::taRightJustify);
    rotulo->Widget()->setFixedWidth(80);
    rotulo->SetParent(linha);
    auto* hora = rtl::Novo<vcl::TcxDBTimeEdit>(dono, QLatin1String(nome));
    hora->DataBinding()->SetDataSource(fonte);
    hora->DataBinding()->SetDataField(QLatin1String(campo));
    hora->Widget()->setFixedWidth(60);
    hora->SetParent(linha);
    Preenche(linha);
    return hora;
}

} // namespace

// The missing hours are tested first because the comparison needs two real values. With 08:00 and
// 18:00 the seconds are 28800 and 64800 and nothing is refused.
std::optional<TRecusaHorario> RecusaHorarioExcecao(const rtl::Variant& inicial, const rtl::Variant& final)
{
    if (inicial.IsNull() || inicial.IsEmpty())
        return TRecusaHorario{QStringLiteral("Foi ativado a regra de horário para digitação de pedidos, e o "
                                             "Horário Inicial não foi configurado, por favor verifique!"),
            vcl::mtWarning};
    if (final.IsNull() || final.IsEmpty())
        return TRecusaHorario{QStringLiteral("Foi ativado a regra de horário para digitação de pedidos, e o "
                                             "Horário Final não foi configurado, por favor verifique!"),
            vcl::mtWarning};
    const qint64 de = SegundosDoDia(inicial);
    const qint64 ate = SegundosDoDia(final);
    // A span may not cross midnight: 22:00 to 06:00 compares 79200 with 21600 and is refused. For
    // the same reason 00:00 cannot close a day, since it counts as 0.
    if (ate < de)
        return TRecusaHorario{
            QStringLiteral("Hora inicial não pode ser maior que hora final. Por favor verifique!"),
            vcl::mtError};
    if (ate == de)
        return TRecusaHorario{
            QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"),
            vcl::mtError};
    return std::nullopt;
}

// --- the dialog

TF_ParametrosVendaDetalheExcecoesHorario::TF_ParametrosVendaDetalheExcecoesHorario(
    rtl::TComponent* owner, data::TDataSource* fonte)
    : TCF_DetailGridXE(owner)
{
    // The edits are bound to the data source handed in by the tab, so what is typed goes into the
    // same query that feeds the grid, with no copy to carry back.
    auto* corpo = NovoPainel(this, QStringLiteral("pnlDetalheExcecoes"), this);
    auto* usuario = NovoPainel(this, QStringLiteral("pnlUsuario"), corpo, true);
    auto* rotulo = forms::NovoRotulo(this, QStringLiteral("lblUsuario"), QStringLiteral("Usuário"));
    rotulo->SetAlignment(vcl::taRightJustify);
    rotulo->Widget()->setFixedWidth(80);
    rotulo->SetParent(usuario);
    edtUsuario = forms::NovoLigado<vcl::TDBEdit>(this, QStringLiteral("edtUsuario"), fonte, kUsuario);
    edtUsuario->Widget()->setFixedWidth(160);
    edtUsuario->SetParent(usuario);
    btnUsuario = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnUsuario"));
    btnUsuario->SetCaption(QStringLiteral("..."));
    btnUsuario->SetParent(usuario);
    Preenche(usuario);
    cxdbHoraInicial = NovaHora(this, "cxdbHoraInicial", "Hora Inicial", fonte, "HORARIO_INICIAL", corpo);
    cxdbHoraFinal = NovaHora(this, "cxdbHoraFinal", "Hora Final", fonte, "HORARIO_FINAL", corpo);
    Preenche(corpo);

    SetName(QStringLiteral("F_ParametrosVendaDetalheExcecoesHorario"));
    SetCaption(QStringLiteral("Detalhe Exceções"));
    resize(360, 170);
    btnUsuario->OnClick = [this](vcl::TObject* s) { btnUsuarioClick(s); };
    edtUsuario->OnExit = [this](vcl::TObject* s) { edtUsuarioExit(s); };
    Created();
    FirstTabField = edtUsuario;
}

void TF_ParametrosVendaDetalheExcecoesHorario::btnUsuarioClick(vcl::TObject*)
{
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(Application());
    // The company comes from the dialog's own MainTable; a new exception already has it, because
    // AfterInsert fills it in.
    const rtl::Variant escolha = pesquisa.Open(kSqlUsuarios, 1, 1, 1, forms::pgWordSearch, {},
        {{kEmpresa, MainTable->FieldByName(kEmpresa)->AsFloat()}});
    if (escolha.IsNull())
        return;
    // A field can be written only while its data set is in edit or insert. Calling Edit just when
    // it is in neither keeps a row being inserted as it is.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)
        MainTable->Edit();
    MainTable->FieldByName(kUsuario)->SetAsString(rtl::VarToStr(escolha));
    // The field has to be written before this call, because the check reads the text of the edit,
    // which shows the field's value. A chosen name thus goes through the same check as a typed
    // one.
    edtUsuarioExit(btnUsuario);
}

void TF_ParametrosVendaDetalheExcecoesHorario::edtUsuarioExit(vcl::TObject*)
{
    // The text as typed: the field gets it only once the check passed.
    const QString usuario = edtUsuario->Text().trimmed();
    // A blank name is let through here, so the user can leave the edit without being held in it.
    if (usuario.isEmpty())
        return;
    // Any employee's name is accepted by hand, whatever its company.
    const rtl::Variant achado = BuscaValor(this, QStringLiteral("VORTA_RH.FUNCIONARIO"),
        QStringLiteral("USERNAME"), QStringLiteral("USERNAME"), usuario);
    // The write further down relies on Recusa not coming back: with `achado` null it would put an
    // empty name in the field. The function passed along returns the focus to the edit if it can
    // take it.
    if (achado.IsNull())
        forms::Recusa(
            this, QStringLiteral("Usuário náo encontrado, por favor verifique"), vcl::mtError, [this] {
                if (edtUsuario->CanFocus())
                    edtUsuario->SetFocus();
            });
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)
        MainTable->Edit();
    // The name written is the one read from the employee table, not the typed text, so spaces
    // around the typing do not reach the row.
    MainTable->FieldByName(kUsuario)->SetAsString(rtl::VarToStr(achado));
}

// --- the tab

TAbaHorarioDigitacao::TAbaHorarioDigitacao(TJanelaParametros& janela)
    : janela_(janela)
{
    // The window owns the components made here, so the tab's pointers are plain references and
    // must not be deleted by it.
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tabHorarioDigitacao = janela.Aba(QStringLiteral("Pedido/Horário Digitação"));
    tabHorarioDigitacao->SetName(QStringLiteral("tabHorarioDigitacao"));
    LayoutVertical(tabHorarioDigitacao);

    Q_ExcecoesUsuarioPedidos = NovaQueryXE(dono, QStringLiteral("Q_ExcecoesUsuarioPedidos"), kSqlExcecoes);
    // With cached updates a post stays in memory until the updates are applied. The options below
    // tell the query which table and key its generated SQL uses. With upWhereChanged the old
    // values of the changed columns join the key in the condition, so a row whose same columns
    // were changed meanwhile by somebody else is not overwritten.
    Q_ExcecoesUsuarioPedidos->SetCachedUpdates(true);
    Q_ExcecoesUsuarioPedidos->UpdateOptions().UpdateTableName
        = QStringLiteral("VORTA_VEN.USUARIO_EXCECAO_HORARIO");
    Q_ExcecoesUsuarioPedidos->UpdateOptions().KeyFields = QStringLiteral("ID_USUARIO_EXCECAO_HORARIO");
    Q_ExcecoesUsuarioPedidos->UpdateOptions().UpdateMode = data::upWhereChanged;
    DS_ExcecoesUsuarioPedidos
        = forms::NovaFonte(dono, QStringLiteral("DS_ExcecoesUsuarioPedidos"), Q_ExcecoesUsuarioPedidos);

    dbchkAtivaHorario = NovaCaixa(dono, fonte,
        {"dbchkAtivaHorario", "ATIVA_HORARIO_PEDIDOS", "Ativar regra de horário para Digitação de Pedidos"},
        tabHorarioDigitacao);
    // HORA_INICIAL and HORA_FINAL belong to the company's row and are saved with it. The
    // exceptions use HORARIO_INICIAL and HORARIO_FINAL in their own table.
    edtHoraInicial
        = NovaHora(dono, "edtHoraInicial", "Hora Inicial", fonte, "HORA_INICIAL", tabHorarioDigitacao);
    edtHoraFinal = NovaHora(dono, "edtHoraFinal", "Hora Final", fonte, "HORA_FINAL", tabHorarioDigitacao);
    gbExcecoesHorario = NovoGrupo(
        dono, QStringLiteral("gbExcecoesHorario"), QStringLiteral("Exceções"), tabHorarioDigitacao);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesHorarioPedido"), gbExcecoesHorario, true);
    btnAdicionarHorarioPedido = forms::NovoBotao(dono, "btnAdicionarHorarioPedido", "Adicionar", botoes);
    btnAtualizaHorarioPedido = forms::NovoBotao(dono, "btnAtualizaHorarioPedido", "Alterar", botoes);
    btnExcluirHorarioPedido = forms::NovoBotao(dono, "btnExcluirHorarioPedido", "Excluir", botoes);
    Preenche(botoes);
    cxgExcecoes = NovaGrade(dono, QStringLiteral("cxgExcecoes"), DS_ExcecoesUsuarioPedidos,
        {{"USUARIO", "Usuário"}, {"DESC_HORARIO_INICIAL", "Hora Inicial"},
            {"DESC_HORARIO_FINAL", "Hora Final"}},
        gbExcecoesHorario);
    LayoutVertical(tabHorarioDigitacao)->setStretchFactor(gbExcecoesHorario->Widget(), 1);

    // The company is bound at each opening, so closing and opening the query is enough to follow
    // the main window to another company.
    Q_ExcecoesUsuarioPedidos->BeforeOpen = [this](data::TDataSet*) {
        forms::Vincula(
            *Q_ExcecoesUsuarioPedidos, {{kEmpresa, janela_.MainTable->FieldByName(kEmpresa)->AsFloat()}});
    };
    // These columns are expressions, not columns of the table. Without flags they stay out of the
    // SQL that writes the row, which the database would otherwise reject.
    Q_ExcecoesUsuarioPedidos->AfterOpen = [](data::TDataSet* d) {
        for (const char* campo : {"DESC_HORARIO_INICIAL", "DESC_HORARIO_FINAL"})
            d->FieldByName(QLatin1String(campo))->SetProviderFlags({});
    };
    // The key is taken as soon as the row is inserted, so a cancelled insertion leaves a gap in
    // the numbers. The company is the one BeforeOpen binds, which makes the new row appear in the
    // list when it is read again.
    Q_ExcecoesUsuarioPedidos->AfterInsert = [this](data::TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_USUARIO_EXCECAO_HORARIO"))
            ->SetAsFloat(ProximoSequencial(&janela_, QStringLiteral("VORTA_VEN.SQ_USUARIO_EXCECAO_HORARIO")));
        d->FieldByName(kEmpresa)->SetAsFloat(janela_.MainTable->FieldByName(kEmpresa)->AsFloat());
    };
    // Hours are checked only while the rule is ticked. A refusal has to leave this handler by an
    // exception, as a normal return lets the post go on.
    Q_ExcecoesUsuarioPedidos->BeforePost = [this](data::TDataSet* d) {
        if (!dbchkAtivaHorario->Checked())
            return;
        const auto recusa = RecusaHorarioExcecao(d->FieldByName(QStringLiteral("HORARIO_INICIAL"))->Value(),
            d->FieldByName(QStringLiteral("HORARIO_FINAL"))->Value());
        // The message belongs to the dialog when one is open and to the main window otherwise. The
        // cast gives both branches of the choice a common type.
        if (recusa)
            forms::Recusa(F_ParametrosVendaDetalheExcecoesHorario
                    ? static_cast<vcl::TControl*>(F_ParametrosVendaDetalheExcecoesHorario)
                    : &janela_,
                recusa->Texto, recusa->Tipo);
    };

    dbchkAtivaHorario->OnClick = [this](vcl::TObject* s) { dbchkAtivaHorarioClick(s); };
    btnAdicionarHorarioPedido->OnClick = [this](vcl::TObject* s) { btnAdicionarHorarioPedidoClick(s); };
    btnAtualizaHorarioPedido->OnClick = [this](vcl::TObject* s) { btnAtualizaHorarioPedidoClick(s); };
    btnExcluirHorarioPedido->OnClick = [this](vcl::TObject* s) { btnExcluirHorarioPedidoClick(s); };
    // Sets the enabled state once by hand, since no click has happened yet. The step below repeats
    // it when the window is shown, when the row may hold another value.
    dbchkAtivaHorarioClick(dbchkAtivaHorario);

    AcrescentaPasso(janela.PassosShow, QStringLiteral("HorarioDigitacao"), [this] {
        dbchkAtivaHorarioClick(dbchkAtivaHorario);
        Reabre();
    });
}

void TAbaHorarioDigitacao::Reabre()
{
    // Opening a query that is already open does nothing, so it must be closed first. Changes still
    // in the cache are lost by this, which is why it runs after the action and not during it.
    Q_ExcecoesUsuarioPedidos->Close();
    Q_ExcecoesUsuarioPedidos->Open();
}

void TAbaHorarioDigitacao::dbchkAtivaHorarioClick(vcl::TObject*)
{
    const bool ativa = dbchkAtivaHorario->Checked();
    // The casts are needed because the list in braces must have a single element type. Only the
    // enabled state changes; hours already typed stay in their fields.
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(edtHoraInicial), static_cast<vcl::TControl*>(edtHoraFinal),
            static_cast<vcl::TControl*>(btnAdicionarHorarioPedido),
            static_cast<vcl::TControl*>(btnAtualizaHorarioPedido),
            static_cast<vcl::TControl*>(btnExcluirHorarioPedido), static_cast<vcl::TControl*>(cxgExcecoes)})
        c->SetEnabled(ativa);
}

// `acao` is captured by reference, so forms::ComDialogo must have finished with it by the time it
// returns.
void TAbaHorarioDigitacao::ComDialogo(
    const std::function<void(TF_ParametrosVendaDetalheExcecoesHorario&)>& acao)
{
    forms::ComDialogo(F_ParametrosVendaDetalheExcecoesHorario,
        std::make_unique<TF_ParametrosVendaDetalheExcecoesHorario>(&janela_, DS_ExcecoesUsuarioPedidos),
        [this, &acao](TF_ParametrosVendaDetalheExcecoesHorario& dialogo) {
            // The destructor reads the list again on both ways out, whether the action ends
            // normally or throws. Errors from the reading are swallowed because an exception
            // leaving a destructor would end the program.
            struct Relista
            {
                TAbaHorarioDigitacao* aba;
                ~Relista()
                {
                    try {
                        aba->Reabre();
                    } catch (...) {
                        // The action's own error is the one the user needs.
                    }
                }
            } relista{this};
            acao(dialogo);
        });
}

void TAbaHorarioDigitacao::btnAdicionarHorarioPedidoClick(vcl::TObject*)
{
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    // The hours need a saved company.
    if (janela_.MainTable->State() == data::dsInsert) {
        // The company is saved before the dialog opens, and if saving throws, no dialog appears.
        // The row then goes back to edit so that the user can keep changing the other parameters.
        janela_.Grava();
        janela_.MainTable->Edit();
    }
    ComDialogo(
        [this](TF_ParametrosVendaDetalheExcecoesHorario& d) { d.NovoRegistro(Q_ExcecoesUsuarioPedidos); });
}

void TAbaHorarioDigitacao::btnAtualizaHorarioPedidoClick(vcl::TObject*)
{
    // An empty or closed list ends quietly, before the right to change is even checked, so the
    // user gets no message about a row that is not there.
    if (!Q_ExcecoesUsuarioPedidos->Active() || Q_ExcecoesUsuarioPedidos->IsEmpty())
        return;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao);
    ComDialogo(
        [this](TF_ParametrosVendaDetalheExcecoesHorario& d) { d.AlteraRegistro(Q_ExcecoesUsuarioPedidos); });
}

void TAbaHorarioDigitacao::btnExcluirHorarioPedidoClick(vcl::TObject*)
{
    if (!Q_ExcecoesUsuarioPedidos->Active() || Q_ExcecoesUsuarioPedidos->IsEmpty())
        return;
    // The result of the check is not used, so a missing right stops the deletion only by an
    // exception. The deletion runs through the dialog too, and so gets the same new reading of the
    // list.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    ComDialogo([this](TF_ParametrosVendaDetalheExcecoesHorario& d) {
        d.ExcluiRegistro(Q_ExcecoesUsuarioPedidos, true, 0);
    });
}

} // namespace kalder
