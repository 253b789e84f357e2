/*
 * Maintains the credit limit levels and the users authorised at each, as a master list and a
 * detail list in two linked grids. Both queries keep changes in a local cache: a Post runs the
 * checks in BeforePost, and AfterPost sends the cache to the database through Aplica, while
 * deletions call Aplica themselves. The users query is bound to the current level each time it
 * opens, so moving to another level closes and reopens it. If a write fails, Refaz drops the
 * cached change and reloads. ExibeAlcadas is the entry that shows or hides the panel and opens or
 * closes the lists. Before a level or user is posted, a parameters row in edit is saved.
 */
#include "vendas/abas/AlcadasLimiteCredito.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"

#include <QScopeGuard>

namespace kalder {

// Holds "S" after a user name was refused and "N" otherwise. While it is "S", ValidaCelulaUsuario
// does nothing, so leaving the cell does not repeat the same message. A change of the text, a new
// row or a successful post sets it back to "N". It lives outside the class, so all instances share
// it.
QString vErroUsuarioAlcada = QStringLiteral("N");

namespace {

const QString kId = QStringLiteral("ID_ALCADA_LIMITE_CREDITO");
const QString kIdUsuario = QStringLiteral("ID_ALCADA_LIMITE_CREDITO_USUAR");
const QString kUsuario = QStringLiteral("USUARIO");
const QString kOperacao = QStringLiteral("OPERACAO");
const QString kInicial = QStringLiteral("VALOR_INICIAL");
const QString kFinal = QStringLiteral("VALOR_FINAL");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");

const QString kSqlAlcadas = QStringLiteral("SELECT ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, VALOR_FINAL\n"
                                           "  FROM VORTA_VEN.ALCADA_LIMITE_CREDITO\n"
                                           " ORDER BY VALOR_INICIAL");
// The parameter is filled by the query's BeforeOpen handler, so callers just close and open the
// query to follow the current level.
const QString kSqlUsuarios
    = QStringLiteral("SELECT ID_ALCADA_LIMITE_CREDITO_USUAR, ID_ALCADA_LIMITE_CREDITO, USUARIO, OPERACAO\n"
                     "  FROM VORTA_VEN.ALCADA_LIMITE_CREDITO_USUARIO\n"
                     " WHERE ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO\n"
                     " ORDER BY USUARIO");
// Another level that shares a value with the new bounds.
const QString kSqlFaixa
    = QStringLiteral("SELECT 1\n"
                     "  FROM VORTA_VEN.ALCADA_LIMITE_CREDITO A\n"
                     " WHERE A.ID_ALCADA_LIMITE_CREDITO <> :ID_ALCADA_LIMITE_CREDITO\n"
                     "   AND (:VALOR_INICIAL BETWEEN A.VALOR_INICIAL AND A.VALOR_FINAL\n"
                     "        OR :VALOR_FINAL BETWEEN A.VALOR_INICIAL AND A.VALOR_FINAL\n"
                     "        OR A.VALOR_INICIAL BETWEEN :VALOR_INICIAL AND :VALOR_FINAL\n"
                     "        OR A.VALOR_FINAL BETWEEN :VALOR_INICIAL AND :VALOR_FINAL)");
// A name passes when it is both a database user and an employee's user name; the comparison with
// the typed text ignores case.
const QString kSqlUsuarioCadastrado = QStringLiteral("SELECT 1\n"
                                                     "  FROM ALL_USERS U, VORTA_RH.FUNCIONARIO F\n"
                                                     " WHERE U.USERNAME = F.USERNAME\n"
                                                     "   AND F.USERNAME IS NOT NULL\n"
                                                     "   AND UPPER(F.USERNAME) = UPPER(:USUARIO)");
// Looks within one level, so the same user may be authorised at several levels. The last condition
// leaves out the row being edited, which would otherwise be found as its own duplicate.
const QString kSqlUsuarioNaFaixa
    = QStringLiteral("SELECT 1\n"
                     "  FROM VORTA_VEN.ALCADA_LIMITE_CREDITO_USUARIO\n"
                     " WHERE UPPER(USUARIO) = UPPER(:USUARIO)\n"
                     "   AND ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO\n"
                     "   AND ID_ALCADA_LIMITE_CREDITO_USUAR <> :ID_ALCADA_LIMITE_CREDITO_USUAR");
const QString kSqlPossuiUsuarios
    = QStringLiteral("SELECT 1\n"
                     "  FROM VORTA_VEN.ALCADA_LIMITE_CREDITO_USUARIO\n"
                     " WHERE ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO");
// The employees with a database user, not yet authorised at the level.
const QString kSqlPesquisaUsuario
    = QStringLiteral("SELECT F.USERNAME \"Usuário\", F.NOME \"Nome\"\n"
                     "  FROM ALL_USERS U, VORTA_RH.FUNCIONARIO F\n"
                     " WHERE U.USERNAME = F.USERNAME\n"
                     "   AND F.USERNAME IS NOT NULL\n"
                     "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ALCADA_LIMITE_CREDITO_USUARIO A\n"
                     "                    WHERE UPPER(A.USUARIO) = UPPER(F.USERNAME)\n"
                     "                      AND A.ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO)\n"
                     " ORDER BY F.USERNAME");

// True when the query returns at least one row. The column values are not read, which is why the
// checks select a plain 1.
bool Existe(rtl::TComponent* dono, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = ConsultaXE(dono, sql, valores);
    q->Open();
    return !q->IsEmpty();
}

// Creates a query whose posts and deletions stay in memory until Aplica sends them. The table name
// and key tell the update engine which row to write, so chave must be a column that the SQL
// selects.
data::TFDQuery* NovaListaGravada(
    TJanelaParametros& janela, const char* nome, const QString& sql, const char* tabela, const QString& chave)
{
    data::TFDQuery* q = NovaQueryXE(&janela, QLatin1String(nome), sql);
    q->SetCachedUpdates(true);
    q->UpdateOptions().UpdateTableName = QLatin1String(tabela);
    q->UpdateOptions().KeyFields = chave;
    // Another station's change of the same row is refused, never replaced.
    q->UpdateOptions().UpdateMode = data::upWhereChanged;
    return q;
}

} // namespace

// Both ends count as part of a level. With a stored level of 0 to 1000, a new one of 1000 to 2000
// is refused because 1000 lies in both, while 1000.01 to 2000 passes. The last two conditions of
// the query catch a new range that encloses a stored one, such as 500 to 5000 around 1000 to 2000.
// The level with the given id is left out, so editing a level does not clash with its own stored
// bounds.
bool ExisteFaixaSobreposta(rtl::TComponent* dono, double id, double inicial, double final)
{
    return Existe(dono, kSqlFaixa, {{kId, id}, {kInicial, inicial}, {kFinal, final}});
}

// Creates the queries, the lookup, the grids and their events, but opens nothing: the panel starts
// hidden and the lists wait for ExibeAlcadas. The handlers capture this, so the object must live
// as long as the window's controls and queries can fire them. PopupMenu5, PopupMenu6 and the
// MenuItem entries must already exist in the window.
TAlcadasLimiteCredito::TAlcadasLimiteCredito(TJanelaParametros& janela, vcl::TWinControl* pai)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    Qr_Alcada_Limite_Credito = NovaListaGravada(
        janela, "Qr_Alcada_Limite_Credito", kSqlAlcadas, "VORTA_VEN.ALCADA_LIMITE_CREDITO", kId);
    DS_Alcada_Limite_Credito
        = forms::NovaFonte(dono, QStringLiteral("DS_Alcada_Limite_Credito"), Qr_Alcada_Limite_Credito);
    Qr_Alcada_Limite_Credito_Usuario = NovaListaGravada(janela, "Qr_Alcada_Limite_Credito_Usuario",
        kSqlUsuarios, "VORTA_VEN.ALCADA_LIMITE_CREDITO_USUARIO", kIdUsuario);
    DS_Alcada_Limite_Credito_Usuario = forms::NovaFonte(
        dono, QStringLiteral("DS_Alcada_Limite_Credito_Usuario"), Qr_Alcada_Limite_Credito_Usuario);
    // An in-memory lookup that gives the operation codes their texts. It has no rows until the
    // levels query opens and its AfterOpen handler fills it.
    cdsOperacao = rtl::Novo<data::TClientDataSet>(dono, QStringLiteral("cdsOperacao"));
    cdsOperacao->AddFieldDef(QStringLiteral("CODIGO"), data::ftString, 2);
    cdsOperacao->AddFieldDef(QStringLiteral("DESCRICAO"), data::ftString, 55);
    DS_Operacao = forms::NovaFonte(dono, QStringLiteral("DS_Operacao"), cdsOperacao);

    pnlAlcadas = NovoPainel(dono, QStringLiteral("pnlAlcadas"), pai, true);
    grdAlcadas = NovaGrade(dono, QStringLiteral("grdAlcadas"), DS_Alcada_Limite_Credito,
        {{"ID_ALCADA_LIMITE_CREDITO", "ID", "Alçada"}, {"VALOR_INICIAL", "Valor Inicial", "Alçada"},
            {"VALOR_FINAL", "Valor Final", "Alçada"}},
        pnlAlcadas, {"VALOR_INICIAL", "VALOR_FINAL"});
    VisaoDaGrade(grdAlcadas)->OptionsData.Inserting = true;
    grdAlcadas->SetPopupMenu(janela.PopupMenu5);
    grdUsuariosAlcada = NovaGrade(dono, QStringLiteral("grdUsuariosAlcada"), DS_Alcada_Limite_Credito_Usuario,
        {{"USUARIO", "Usuário", "Usuários Autorizados"}, {"OPERACAO", "Operação", "Usuários Autorizados"}},
        pnlAlcadas, {"USUARIO", "OPERACAO"});
    grdUsuariosAlcada->SetPopupMenu(janela.PopupMenu6);
    vcl::TcxGridTableView* usuarios = VisaoDaGrade(grdUsuariosAlcada);
    auto* celula = usuarios->Columns(0)->SetPropertiesClass<vcl::TcxButtonEditProperties>();
    celula->CharCase = vcl::ecUpperCase;
    celula->OnButtonClick = [this](vcl::TObject*, int) { AdicionaUsuario(); };
    celula->OnEditValueChanged = [this](vcl::TObject*) { UsuarioAlterado(); };
    // The error text and flag of the event are left alone: a refused name is reported through
    // Recusa inside the call.
    celula->OnValidate = [this](vcl::TObject*, rtl::Variant& valor, QString&, bool&) {
        ValidaCelulaUsuario(rtl::VarToStr(valor));
    };
    // The column stores CODIGO and shows DESCRICAO, so a row with "A" in OPERACAO appears as
    // "Aprovação". Choosing an operation posts the row at once.
    auto* operacao = usuarios->Columns(1)->SetPropertiesClass<vcl::TcxLookupComboBoxProperties>();
    operacao->SetListSource(DS_Operacao);
    operacao->KeyFieldNames = QStringLiteral("CODIGO");
    operacao->ListFieldNames = QStringLiteral("DESCRICAO");
    operacao->OnEditValueChanged = [this](vcl::TObject*) { PostaUsuario(); };
    pnlAlcadas->SetVisible(false);

    // The menus of the two grids.
    janela.MenuItem[3]->OnClick = [this](vcl::TObject*) { AdicionaAlcada(); };
    janela.MenuItem[4]->OnClick = [this](vcl::TObject*) { ModificaAlcada(); };
    janela.MenuItem[5]->OnClick = [this](vcl::TObject*) { ExcluiAlcada(); };
    janela.MenuItem[6]->OnClick = [this](vcl::TObject*) { AdicionaUsuario(); };
    // This class has no separate modify action for users, whose rows are edited in the grid cells,
    // so the entry between add and delete is hidden.
    janela.MenuItem[7]->SetVisible(false);
    janela.MenuItem[8]->OnClick = [this](vcl::TObject*) { ExcluiUsuario(); };

    data::TFDQuery* alcadas = Qr_Alcada_Limite_Credito;
    // Runs after each opening because the fields must exist before a display format can be set.
    // The lookup is filled when it is not yet active; AfterClose closes it, and the next opening
    // builds its two rows again.
    alcadas->AfterOpen = [this](data::TDataSet* d) {
        for (const QString& c : {kInicial, kFinal})
            d->FieldByName(c)->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        if (!cdsOperacao->Active()) {
            cdsOperacao->CreateDataSet();
            for (const auto& [codigo, descricao] : {std::pair{"A", "Aprovação"}, std::pair{"V", "Visto"}}) {
                cdsOperacao->Append();
                cdsOperacao->FieldByName(QStringLiteral("CODIGO"))->SetAsString(QLatin1String(codigo));
                cdsOperacao->FieldByName(QStringLiteral("DESCRICAO"))
                    ->SetAsString(QString::fromUtf8(descricao));
                cdsOperacao->Post();
            }
        }
    };
    // The users depend on the current level, so they must not stay open once the levels are
    // closed.
    alcadas->AfterClose = [this](data::TDataSet*) {
        Qr_Alcada_Limite_Credito_Usuario->Close();
        cdsOperacao->Close();
    };
    // Reloads the users when the current level changes. Moves made while the controls are disabled
    // are skipped, so a loop over the levels does not run one users query per row.
    alcadas->AfterScroll = [this](data::TDataSet* d) {
        if (!d->ControlsDisabled())
            ReabreUsuarios();
    };
    alcadas->BeforeInsert
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao); };
    alcadas->BeforeEdit
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao); };
    // The key is assigned at insertion, before any post. The overlap check needs it to leave out
    // the row itself, and the users refer to the level by it.
    alcadas->AfterInsert = [this](data::TDataSet* d) {
        d->FieldByName(kId)->SetAsFloat(
            ProximoSequencial(&janela_, QStringLiteral("VORTA_VEN.SQ_ALCADA_LIMITE_CREDITO")));
    };
    alcadas->BeforePost = [this](data::TDataSet*) { AlcadaBeforePost(); };
    // Aplica comes first, so that the users are reloaded for a level already written.
    alcadas->AfterPost = [this](data::TDataSet*) {
        Aplica(Qr_Alcada_Limite_Credito);
        ReabreUsuarios();
    };

    data::TFDQuery* usuariosQ = Qr_Alcada_Limite_Credito_Usuario;
    usuariosQ->BeforeOpen = [this](data::TDataSet* d) {
        forms::Vincula(*static_cast<data::TFDQuery*>(d), {{kId, AlcadaAtual()}});
    };
    usuariosQ->BeforeInsert = [this](data::TDataSet*) {
        janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
        // A user belongs to a level that exists.
        if (Qr_Alcada_Limite_Credito->Active() && Qr_Alcada_Limite_Credito->State() == data::dsInsert)
            Qr_Alcada_Limite_Credito->Post();
    };
    usuariosQ->BeforeEdit
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao); };
    // A new user row starts with its own key, approval ("A") as its operation and the current
    // level as its parent. Clearing the error mark lets the name typed in this row be checked even
    // if the previous one was refused.
    usuariosQ->AfterInsert = [this](data::TDataSet* d) {
        d->FieldByName(kIdUsuario)
            ->SetAsFloat(
                ProximoSequencial(&janela_, QStringLiteral("VORTA_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR")));
        d->FieldByName(kOperacao)->SetAsString(QStringLiteral("A"));
        d->FieldByName(kId)->SetAsFloat(AlcadaAtual());
        vErroUsuarioAlcada = QStringLiteral("N");
    };
    usuariosQ->BeforePost = [this](data::TDataSet*) { UsuarioBeforePost(); };
    usuariosQ->AfterPost = [this](data::TDataSet*) {
        Aplica(Qr_Alcada_Limite_Credito_Usuario);
        vErroUsuarioAlcada = QStringLiteral("N");
    };
}

// Returns 0 when the levels are closed or empty. Callers pass this value straight to their
// queries, so 0 stands for no current level.
double TAlcadasLimiteCredito::AlcadaAtual() const
{
    data::TFDQuery* a = Qr_Alcada_Limite_Credito;
    if (!a->Active() || a->IsEmpty())
        return 0;
    return a->FieldByName(kId)->AsFloat();
}

// Flag 1 shows the levels and hides ColunaAprovar; any other value does the opposite. The column
// is not set by the constructor, hence the null test. The lists are closed in both cases, so
// showing the panel again drops an unfinished edit and reads fresh data.
void TAlcadasLimiteCredito::ExibeAlcadas(int flag)
{
    pnlAlcadas->SetVisible(flag == 1);
    if (ColunaAprovar)
        ColunaAprovar->SetVisible(flag != 1);
    FechaAlcadas();
    if (flag == 1)
        AbreAlcadas();
}

// Opening the levels fills the operation lookup through AfterOpen. The users are then loaded
// explicitly, without relying on a scroll event.
void TAlcadasLimiteCredito::AbreAlcadas()
{
    Qr_Alcada_Limite_Credito->Open();
    ReabreUsuarios();
}

// Unfinished edits are cancelled instead of posted, detail before master, so closing does not run
// the checks or write anything. Closing the levels also closes the users and the lookup through
// AfterClose.
void TAlcadasLimiteCredito::FechaAlcadas()
{
    if (EmEdicao(Qr_Alcada_Limite_Credito_Usuario))
        Qr_Alcada_Limite_Credito_Usuario->Cancel();
    if (EmEdicao(Qr_Alcada_Limite_Credito))
        Qr_Alcada_Limite_Credito->Cancel();
    Qr_Alcada_Limite_Credito->Close();
}

void TAlcadasLimiteCredito::ReabreUsuarios()
{
    Qr_Alcada_Limite_Credito_Usuario->Close();
    if (Qr_Alcada_Limite_Credito->Active())
        Qr_Alcada_Limite_Credito_Usuario->Open();
}

// The blank tests look at the text because an empty field reads as 0 in AsFloat and would pass for
// a typed zero. Equal bounds are accepted: 100 to 100 is a level of one value, while 200 to 100 is
// refused. GravaAntes comes last, so an invalid level does not cause the parameters row to be
// saved.
void TAlcadasLimiteCredito::AlcadaBeforePost()
{
    data::TFDQuery* a = Qr_Alcada_Limite_Credito;
    data::TField* inicial = a->FieldByName(kInicial);
    data::TField* final = a->FieldByName(kFinal);
    if (inicial->AsString().trimmed().isEmpty())
        forms::Recusa(&janela_, QStringLiteral("Atenção! É obrigatório informar o Valor Inicial da Alçada."));
    if (final->AsString().trimmed().isEmpty())
        forms::Recusa(&janela_, QStringLiteral("Atenção! É obrigatório informar o Valor Final da Alçada."));
    if (inicial->AsFloat() > final->AsFloat())
        forms::Recusa(&janela_,
            QStringLiteral("Atenção! O Valor Final [ ") + final->AsString()
                + QStringLiteral(" ] não pode ser Menor que Valor Inicial [ ") + inicial->AsString()
                + QStringLiteral(" ]."));
    ValidaFaixaAlcada();
    GravaAntes();
}

void TAlcadasLimiteCredito::ValidaFaixaAlcada()
{
    data::TFDQuery* a = Qr_Alcada_Limite_Credito;
    if (ExisteFaixaSobreposta(&janela_, a->FieldByName(kId)->AsFloat(), a->FieldByName(kInicial)->AsFloat(),
            a->FieldByName(kFinal)->AsFloat()))
        forms::Recusa(&janela_,
            QStringLiteral("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!"));
}

// Runs for any post of a user row, whether it starts from the cell, the search or the operation
// column, so the name is checked here even if the cell has already done it.
void TAlcadasLimiteCredito::UsuarioBeforePost()
{
    data::TFDQuery* u = Qr_Alcada_Limite_Credito_Usuario;
    if (u->FieldByName(kUsuario)->AsString().trimmed().isEmpty())
        forms::Recusa(&janela_, QStringLiteral("Atenção! É obrigatório informar o Usuário."));
    if (u->FieldByName(kOperacao)->AsString().trimmed().isEmpty())
        forms::Recusa(&janela_, QStringLiteral("Atenção! É obrigatório informar a Operação."));
    ValidaUsuarioAlcada(u->FieldByName(kUsuario)->AsString());
    GravaAntes();
}

// Checks that the user exists and is not yet at the current level. A blank name is let through
// because UsuarioBeforePost refuses it with its own message.
void TAlcadasLimiteCredito::ValidaUsuarioAlcada(const QString& usuario)
{
    const QString nome = usuario.trimmed();
    if (nome.isEmpty())
        return;
    // The mark is set before Recusa, since nothing after that call can be counted on to run.
    auto recusa = [this](const QString& texto) {
        vErroUsuarioAlcada = QStringLiteral("S");
        forms::Recusa(&janela_, texto);
    };
    if (!Existe(&janela_, kSqlUsuarioCadastrado, {{kUsuario, nome}}))
        recusa(QStringLiteral("Usuário não cadastrado!"));
    data::TFDQuery* u = Qr_Alcada_Limite_Credito_Usuario;
    // The row's own key is left out of the duplicate search; with the list closed, 0 is used.
    const double idUsuario = u->Active() ? u->FieldByName(kIdUsuario)->AsFloat() : 0;
    if (Existe(&janela_, kSqlUsuarioNaFaixa,
            {{kUsuario, nome}, {kId, AlcadaAtual()}, {kIdUsuario, idUsuario}})) {
        data::TFDQuery* a = Qr_Alcada_Limite_Credito;
        recusa(QStringLiteral("Usuário ") + nome + QStringLiteral(" já cadastrado para a faixa ")
            + a->FieldByName(kInicial)->AsString() + QStringLiteral(" a ")
            + a->FieldByName(kFinal)->AsString() + QStringLiteral("!"));
    }
}

void TAlcadasLimiteCredito::GravaAntes()
{
    // The levels go with the row as it stands: a row in edit is saved first.
    data::TFDQuery* linha = janela_.MainTable;
    if (!linha || linha->State() != data::dsEdit)
        return;
    // Saving leaves the edit state, so Edit puts the row back into it and the user can go on
    // changing the other parameters. A row in any state other than dsEdit, insertion included, is
    // not saved here.
    janela_.Grava();
    linha->Edit();
}

// Sends the cached changes of one list to the database. aplicando_ makes a nested call return at
// once, so events fired during the write cannot start a second one; the scope guard clears it even
// when the write throws.
void TAlcadasLimiteCredito::Aplica(data::TFDQuery* d)
{
    if (aplicando_)
        return;
    aplicando_ = true;
    const auto fim = qScopeGuard([this] { aplicando_ = false; });
    try {
        // Refaz is handed over to put the list back in order when the write fails. The catch below
        // then passes the current exception to RelancaConflito, which has to be called while that
        // exception is being handled.
        AplicaAtualizacoesXE(&janela_, *d, [this, d] { Refaz(d); });
    } catch (...) {
        forms::RelancaConflito();
    }
}

// Without CancelUpdates the refused change would stay in the cache and be sent again with the next
// one. A failure in the levels reloads both lists, one in the users reloads just the users.
void TAlcadasLimiteCredito::Refaz(data::TFDQuery* d)
{
    if (EmEdicao(d))
        d->Cancel();
    d->CancelUpdates();
    try {
        if (d == Qr_Alcada_Limite_Credito) {
            FechaAlcadas();
            AbreAlcadas();
        } else {
            ReabreUsuarios();
        }
    } catch (...) {
        // The write's error is the one the user needs.
    }
}

// Permission is not tested here: Append fires BeforeInsert, which calls VerificaEscrita.
// ModificaAlcada relies on BeforeEdit in the same way.
void TAlcadasLimiteCredito::AdicionaAlcada()
{
    if (Qr_Alcada_Limite_Credito->Active())
        Qr_Alcada_Limite_Credito->Append();
}

void TAlcadasLimiteCredito::ModificaAlcada()
{
    if (Qr_Alcada_Limite_Credito->Active() && !Qr_Alcada_Limite_Credito->IsEmpty())
        Qr_Alcada_Limite_Credito->Edit();
}

// A level that still has users is refused before the user is asked to confirm. Abort ends the
// action without an error message when the answer is not yes.
void TAlcadasLimiteCredito::ExcluiAlcada()
{
    data::TFDQuery* a = Qr_Alcada_Limite_Credito;
    if (!a->Active() || a->IsEmpty())
        return;
    if (Existe(&janela_, kSqlPossuiUsuarios, {{kId, AlcadaAtual()}}))
        forms::Recusa(&janela_, QStringLiteral("Existe Usuários Autorizados Cadastrado para essa faixa."));
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    if (janela_.Application()->MessageDlg(kExcluir, vcl::mtWarning, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        rtl::Abort();
    // Delete marks the row in the cache and fires no AfterPost, so Aplica is called here to write
    // it. Both lists are then read again.
    a->Delete();
    Aplica(a);
    FechaAlcadas();
    AbreAlcadas();
}

// Serves the menu and the button in the user cell. From browse state it appends a row; a row
// already being inserted or edited takes the chosen name instead.
void TAlcadasLimiteCredito::AdicionaUsuario()
{
    data::TFDQuery* u = Qr_Alcada_Limite_Credito_Usuario;
    if (!Qr_Alcada_Limite_Credito->Active() || Qr_Alcada_Limite_Credito->IsEmpty())
        forms::Recusa(&janela_, QStringLiteral("Atenção! Não existe faixa de Alçada Cadastrado."));
    if (!u->Active())
        ReabreUsuarios();
    if (u->State() == data::dsBrowse)
        u->Append();
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    // The search is bound to the current level and leaves out the users already authorised there.
    // A null answer means that nothing was chosen, and the pending row is cancelled.
    const rtl::Variant escolha
        = pesquisa.Open(kSqlPesquisaUsuario, 1, 1, 1, forms::pgWordSearch, {}, {{kId, AlcadaAtual()}});
    if (escolha.IsNull()) {
        u->Cancel();
        return;
    }
    u->FieldByName(kUsuario)->SetAsString(rtl::VarToStr(escolha).trimmed());
    // Posting runs UsuarioBeforePost and then Aplica, so the chosen user is written straight away
    // with the operation the row holds.
    u->Post();
}

// Follows the same path as deleting a level, but has no dependants to check and reloads the users
// alone.
void TAlcadasLimiteCredito::ExcluiUsuario()
{
    data::TFDQuery* u = Qr_Alcada_Limite_Credito_Usuario;
    if (!u->Active() || u->IsEmpty())
        return;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    if (janela_.Application()->MessageDlg(kExcluir, vcl::mtWarning, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        rtl::Abort();
    u->Delete();
    Aplica(u);
    ReabreUsuarios();
}

// New text deserves a new check, so the mark of the previous refusal is removed.
void TAlcadasLimiteCredito::UsuarioAlterado()
{
    vErroUsuarioAlcada = QStringLiteral("N");
}

// Validates the typed name when the cell is left and saves the row, so " abc " is checked as
// "ABC". Outside insertion or edit there is nothing to save and it returns.
void TAlcadasLimiteCredito::ValidaCelulaUsuario(const QString& digitado)
{
    data::TFDQuery* u = Qr_Alcada_Limite_Credito_Usuario;
    // After a refusal the same text is not checked again until it changes.
    if (vErroUsuarioAlcada != QStringLiteral("N") || !EmEdicao(u))
        return;
    const QString nome = digitado.trimmed().toUpper();
    if (!nome.isEmpty())
        ValidaUsuarioAlcada(nome);
    // The text is copied when the field is still empty, because the post below reads the name from
    // the field and would refuse the row as having no user.
    if (u->FieldByName(kUsuario)->AsString().isEmpty())
        u->FieldByName(kUsuario)->SetAsString(nome);
    u->Post();
}

// Called when an operation is picked. The state test lets the event arrive without a pending row,
// in which case nothing is posted.
void TAlcadasLimiteCredito::PostaUsuario()
{
    if (EmEdicao(Qr_Alcada_Limite_Credito_Usuario))
        Qr_Alcada_Limite_Credito_Usuario->Post();
}

} // namespace kalder
