// Adding orders to a load list: the Marchant rules, creating or choosing the
// list, the client check and the positions written with each assignment.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "data/UnitOfWork.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/SpeedButton.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace kalder2 {

namespace {

const QString kSelecione = QStringLiteral(
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
const QString kUmMarchantPorRomaneio
    = QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

// Order and list keys are held as doubles; this gives the one text form used both for
// sequencial_romaneio and for the order numbers shown in messages.
QString Chave(double valor)
{
    return rtl::FloatToStr(valor);
}

} // namespace

// Copies what the add needs from the row with the given index, so a caller can judge selected rows
// and the current row alike. The copy stays usable after the query is reopened, when row indexes
// may mean other orders.
TF_AdicionaPedidoRomaneio::Candidato TF_AdicionaPedidoRomaneio::CandidatoDaLinha(int linha) const
{
    auto valor = [&](const char* campo) {
        return Q_Pedidos->ValueAt(linha, Q_Pedidos->FieldByName(QLatin1String(campo)));
    };
    Candidato c;
    c.pedido = valor("SEQUENCIAL_PEDIDO").AsDouble();
    c.numero = rtl::VarToStr(valor("NUMERO_PEDIDO"));
    c.cliente = valor("CODIGO_CLIENTE").AsDouble();
    c.empresa = valor("CODIGO_EMPRESA").AsDouble();
    // Both conditions must hold: COMPOSICAO "R" with QTDE_MARCHANT 2 is a Marchant order, while
    // "R" with 0, or another composition with 2, is a normal one.
    c.marchant
        = rtl::VarToStr(valor("COMPOSICAO")) == QLatin1String("R") && valor("QTDE_MARCHANT").AsDouble() > 0;
    return c;
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(vcl::TObject*)
{
    fimDoEdit_ = false;
    QList<int> linhas = DBGrid1->SelectedRows();
    // Positions are handed out in the order of this list, so sorting makes them follow the grid
    // and not the order of the clicks. Rows picked as 5, 2, 3 on a list whose highest position is
    // 7 give row 2 position 8, row 3 position 9 and row 5 position 10.
    std::sort(linhas.begin(), linhas.end());
    AdicionaPedidos(linhas);
}

void TF_AdicionaPedidoRomaneio::DBGrid1DblClick(vcl::TObject* Sender)
{
    b_AdicionaClick(Sender);
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(vcl::TObject*)
{
    fimDoEdit_ = false;
    if (!Livre() && Q_Pedidos->Active() && !Q_Pedidos->IsEmpty()
        && Q_Pedidos->FieldByName(QStringLiteral("QTDE_MARCHANT"))->AsFloat() > 1) {
        forms::Recusa(this, kUmMarchantPorRomaneio, vcl::mtError);
    }
    // The rows are counted and selected only after this reload, because the indexes collected
    // below must belong to the rows that AdicionaPedidos will read.
    ReabrePedidos();
    QList<int> linhas;
    for (int i = 0; i < Q_Pedidos->RowCount(); ++i) {
        DBGrid1->SelectRow(i, true);
        linhas << i;
    }
    // The current row supplies the company, dates, freight and region of a list created below, so
    // the cursor is put on the first candidate before the add starts.
    Q_Pedidos->First();
    // After ">>" into an open list the candidates end at the order list's final-date edit.
    const bool aberto = Q_Pedido_Romaneio->Active();
    try {
        AdicionaPedidos(linhas);
    } catch (...) {
        fimDoEdit_ = false;
        throw;
    }
    if (Livre() && aberto) {
        // The flag is raised for this one reload and cleared straight after it, so later reloads
        // are not narrowed by it.
        fimDoEdit_ = true;
        ReabrePedidos();
    }
    fimDoEdit_ = false;
}

// Splits the chosen rows into normal and Marchant orders, then lets Livre() and whether a list is
// already open decide which of them go in. Inside one unit it creates or chooses the list, assigns
// the orders and reloads both grids; the buttons and the weight are updated only after the unit
// has ended well.
void TF_AdicionaPedidoRomaneio::AdicionaPedidos(const QList<int>& linhas)
{
    if (linhas.isEmpty()) {
        forms::Recusa(this, kSelecione, vcl::mtError);
    }
    QList<Candidato> normais;
    QList<Candidato> marchants;
    QString textoMarchant;
    // All rows are read into candidates here, before the reloads further down can change what a
    // row index refers to.
    for (int linha : linhas) {
        const Candidato c = CandidatoDaLinha(linha);
        if (c.marchant) {
            marchants << c;
            textoMarchant += Chave(c.pedido) + QStringLiteral(", ");
        } else {
            normais << c;
        }
    }
    const bool atualMarchant = !Q_Pedidos->IsEmpty() && CandidatoDaLinha(Q_Pedidos->CurrentRow()).marchant;
    // Taken before the work starts because ReabreRomaneio changes the state of this query; the
    // steps after the assignment and the undo both need to know how the click began.
    const bool aberto = Q_Pedido_Romaneio->Active();
    auto listaTemMarchant = [this] {
        return !Q_Pedido_Romaneio->IsEmpty()
            && Q_Pedido_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsFloat() > 0;
    };
    // Each number in textoMarchant brings its own ", ", so the sentence runs on without further
    // joining: for orders 101 and 102 it reads "pedidos: 101, 102, não serão incluidos".
    auto informaMarchants = [&] {
        Application()->MessageDlg(
            QStringLiteral(
                " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
                "pedidos: ")
                + textoMarchant + QStringLiteral("não serão incluidos no romaneio!"),
            vcl::mtInformation, {vcl::mbOK});
    };

    // One click is one unit: a list it created, the orders it assigned and
    // their positions go together or not at all, so a refusal or an order
    // held by another station leaves no empty list for the next commit.
    const QString romaneioAntes = sequencial_romaneio;
    // Undoing the unit restores the database but not these members, so their values are kept for
    // DesfazClique.
    const bool existiaAntes = existe_romaneio;
    try {
        EmUnidade([&] {
            QList<Candidato> incluir;
            // In the free mode a mixed selection is not refused: normal orders go in and the
            // Marchant ones are named as left out. In the other mode a mixed selection is refused
            // as a whole.
            if (Livre()) {
                if (!aberto) {
                    sequencial_romaneio.clear();
                    // Several Marchant orders alone cannot share a list. One alone gets its own
                    // list; with normal orders 10 and 11 and Marchant 12, the message names 12 and
                    // only 10 and 11 go in.
                    if (marchants.size() > 1 && normais.isEmpty()) {
                        forms::Recusa(this, kUmMarchantPorRomaneio, vcl::mtError);
                    }
                    if (!marchants.isEmpty() && !normais.isEmpty())
                        informaMarchants();
                    // Must run before ChaveRomaneio() is read below, since it sets
                    // sequencial_romaneio and the starting ordem_carregamento for the created or
                    // chosen list.
                    CriaOuSelecionaRomaneio();
                    incluir = normais.isEmpty() ? QList<Candidato>{marchants.first()} : normais;
                } else {
                    // A list that holds a Marchant order takes no further order in this mode,
                    // whatever was selected.
                    if (listaTemMarchant()) {
                        forms::Recusa(this,
                            QStringLiteral(
                                "O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "),
                            vcl::mtInformation);
                    }
                    if (atualMarchant) {
                        informaMarchants();
                        // With no normal order left there is nothing to add. The abort leaves the
                        // unit through the catch below without a further message, as the user has
                        // just been told why.
                        if (normais.isEmpty())
                            rtl::Abort();
                    }
                    ordem_carregamento = OrdemMaxima(ChaveRomaneio());
                    // An open list receives normal orders only. If none is left,
                    // IncluiPedidosRomaneio returns at once without locking or writing.
                    incluir = normais;
                }
            } else {
                // A Marchant order travels alone.
                if (marchants.size() > 1 || (marchants.size() == 1 && !normais.isEmpty())) {
                    // One Marchant order alone passes; two of them, or one together with a normal
                    // order, are refused before a list is created.
                    forms::Recusa(this, kUmMarchantPorRomaneio, vcl::mtError);
                }
                if (!aberto) {
                    CriaOuSelecionaRomaneio();
                } else {
                    if (listaTemMarchant()
                        && Q_Pedidos->FieldByName(QStringLiteral("COMPOSICAO"))->AsString()
                            == QLatin1String("R")) {
                        forms::Recusa(this,
                            QStringLiteral(
                                "O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "),
                            vcl::mtInformation);
                    }
                    ordem_carregamento = OrdemMaxima(ChaveRomaneio());
                }
                // After the check above this is either normal orders only or a single Marchant
                // order, never a mixture.
                incluir = normais + marchants;
            }

            // The assignment comes before the two reloads so that the orders leave the candidates
            // and appear on the list. The returned value is the last position given, kept as the
            // base for the next add.
            ordem_carregamento = IncluiPedidosRomaneio(incluir, ChaveRomaneio(), ordem_carregamento);
            ReabrePedidos();
            ReabreRomaneio();
            // Lists chosen in the dialog have existe_romaneio set and keep their positions as they
            // are. Other lists are renumbered, and the second reload is needed only when that
            // reports a change, because the grid was loaded with the old positions.
            if (!existe_romaneio) {
                if (RenumeraRomaneio() > 0)
                    ReabreRomaneio();
                if (aberto)
                    Q_Pedido_Romaneio->Last();
            }
        });
    } catch (...) {
        // Called before rethrowing so that the window matches the undone database by the time the
        // error reaches the user.
        DesfazClique(aberto, romaneioAntes, existiaAntes);
        throw;
    }
    AtualizaPeso();
    b_enviar->SetEnabled(true);
    // The free window keeps its list until it is sent or emptied; the other
    // lets an empty list go.
    B_Sair->SetEnabled(!Livre() && Q_Pedido_Romaneio->IsEmpty());
}

// Puts the window back as it was before a failed click. The two members are restored first, ahead
// of the reloads that may throw, so they are right even if a reload fails. A list that was open is
// reloaded; otherwise the window returns to its state without a list.
void TF_AdicionaPedidoRomaneio::DesfazClique(bool aberto, const QString& romaneio, bool existia) noexcept
{
    sequencial_romaneio = romaneio;
    existe_romaneio = existia;
    try {
        ReabrePedidos();
        if (aberto) {
            ReabreRomaneio();
            AtualizaPeso();
            return;
        }
        EstadoSemRomaneio();
        HabilitaBotaoRomaneio();
    } catch (...) {
        // The failure that undid the action is the one the user is told.
    }
}

// The order's own modality is read from the current grid row, and the candidate supplies only the
// company for the fallback, so the candidate passed in must be that of the current row. Without a
// modality the company's FRETE_PADRAO is used, and "0" when the company has no parameter row.
QString TF_AdicionaPedidoRomaneio::RetornaFretePedido(const Candidato& c)
{
    const rtl::Variant frete = Q_Pedidos->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
    if (!frete.IsNull())
        return frete.AsString();
    auto q = Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM VORTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
        {{"CODIGO_EMPRESA", c.empresa}});
    q->Open();
    return q->IsEmpty() ? QStringLiteral("0") : q->Fields(0)->AsString();
}

// Null comes back both when the order has no category and when its category has no cost object.
// The null is stored on the new list, and VerificaObjetoCusto later treats it as 0.
rtl::Variant TF_AdicionaPedidoRomaneio::RetornaObjetoCustoPedido(double pedido)
{
    auto q = Consulta(this, QStringLiteral(R"(SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO
  FROM VORTA_VEN.CATEGORIA_PEDIDO C, VORTA_VEN.PEDIDO P
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"),
        {{"SEQUENCIAL_PEDIDO", pedido}});
    q->Open();
    return q->IsEmpty() ? rtl::Variant::Null() : q->Fields(0)->Value();
}

// Leaves sequencial_romaneio, the caption and ordem_carregamento set for one list and returns true
// if that list is new. A new list is modelled on the current grid row, not on the selected rows.
// Run it inside the caller's unit, which undoes the insert if a later step fails.
bool TF_AdicionaPedidoRomaneio::CriaOuSelecionaRomaneio()
{
    const Candidato atual = CandidatoDaLinha(Q_Pedidos->CurrentRow());
    const QString frete = RetornaFretePedido(atual);
    data::TQuery* permissao = filtro_.Permissao;
    // The permission query is opened on first need and left open, so later calls reuse its row.
    if (!permissao->Active()) {
        permissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario(this));
        permissao->Open();
    }
    const bool altera = !permissao->IsEmpty()
        && permissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger() == 1;
    // Users without ALTERAR_PEDIDOS equal to 1 are not asked and get a new list. The others get
    // one on Yes and go to the selection dialog on No.
    const bool novo = !altera
        || Application()->MessageDlg(QStringLiteral("Deseja gerar um novo romaneio? "), vcl::mtConfirmation,
               {vcl::mbYes, vcl::mbNo})
            == vcl::mrYes;
    if (novo) {
        const double chave = ProximoSequencial(this, QStringLiteral("Vorta_Ven.SQ_Romaneio"));
        sequencial_romaneio = Chave(chave);
        // The list's own date comes from the database clock, but its departure date is the current
        // order's issue date.
        auto q = Consulta(this,
            QStringLiteral(
                R"(Insert %1 Into Vorta_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, codigo_objeto_custo, codigo_modalidade_frete) values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, :codigo_objeto_custo, :frete))")
                .arg(TagRomaneio(variante_)),
            {{"Sequencial_Romaneio", chave}, {"Codigo_Empresa", atual.empresa},
                {"Data_Saida", Q_Pedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value()},
                {"Sequencial_Regiao_Venda",
                    Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value()},
                {"Usuario_visto", RetornaUsuario(this)},
                {"codigo_objeto_custo", RetornaObjetoCustoPedido(atual.pedido)}, {"frete", frete}});
        q->ExecSQL();
    } else {
        auto selecao = std::make_unique<TF_DigitacaoPedidoSelecionaRomaneio>(this);
        selecao->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        // The dialog calls this when a number is confirmed, before it closes. Setting
        // existe_romaneio here is what later keeps the chosen list from being renumbered.
        selecao->Escolhido = [this](const QString& romaneio) {
            sequencial_romaneio = romaneio;
            existe_romaneio = true;
        };
        selecao->ShowModal();
        if (selecao->cancela)
            rtl::Abort();
        VerificaRoteirizacaoOuAborta(ChaveRomaneio());
        // Closed first so that the query runs again with the new key instead of keeping the rows
        // of the list asked about before.
        Q_Marchant->Close();
        Q_Marchant->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(ChaveRomaneio());
        Q_Marchant->Open();
        if (Q_Marchant->Fields(0)->AsFloat() > 0) {
            forms::Recusa(this, kUmMarchantPorRomaneio, vcl::mtError);
        }
    }
    GroupBox2->SetCaption(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // New orders continue after the highest position already on the list; IncluiPedidosRomaneio
    // reads it again under the lock.
    ordem_carregamento = OrdemMaxima(ChaveRomaneio());
    return novo;
}

// Refuses the add if an order's category has another cost object than the list. The order keys go
// through VORTA.CLAUSULA_IN so that one query covers them all. Missing cost objects count as 0:
// none on both sides matches, while 5 against none is refused. Orders without a category drop out
// of the join and are not compared. The lowest mismatching order key is the one reported.
void TF_AdicionaPedidoRomaneio::VerificaObjetoCusto(const QList<Candidato>& pedidos, double romaneio)
{
    QList<rtl::Variant> chaves;
    for (const Candidato& c : pedidos)
        chaves << rtl::Variant(c.pedido);
    // Rows left under key 0 would join this selection, so the key is emptied before use as well as
    // after. ClientesInadimplentesRomaneio uses the same key, so the two must not overlap.
    LimpaClausulaIn(this, 0);
    QString recusado;
    try {
        InsereClausulaIn(this, 0, chaves);
        auto q = Consulta(this, QStringLiteral(R"(SELECT P.SEQUENCIAL_PEDIDO
  FROM VORTA_VEN.CATEGORIA_PEDIDO C, VORTA_VEN.PEDIDO P
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 0)
   AND NVL(C.CODIGO_OBJETO_CUSTO, 0) <> (SELECT NVL(CODIGO_OBJETO_CUSTO, 0) FROM VORTA_VEN.ROMANEIO
                                        WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)
 ORDER BY P.SEQUENCIAL_PEDIDO)"),
            {{"SEQUENCIAL_ROMANEIO", int(romaneio)}});
        q->Open();
        if (!q->IsEmpty())
            recusado = q->Fields(0)->AsString();
    } catch (...) {
        LimpaClausulaIn(this, 0);
        throw;
    }
    LimpaClausulaIn(this, 0);
    // The refusal waits until the key table has been emptied, because it leaves the method.
    if (!recusado.isEmpty()) {
        forms::Recusa(this,
            QStringLiteral("A categoria do pedido (") + recusado
                + QStringLiteral(") não possui o mesmo objeto de custo do romaneio!"),
            vcl::mtError);
    }
}

// Writes each order's list, position, user and time, and returns the last position used, or
// `ultima` unchanged for an empty selection. The order of steps matters: cost objects are checked
// before the lock is taken, and positions are read only after it.
int TF_AdicionaPedidoRomaneio::IncluiPedidosRomaneio(
    const QList<Candidato>& pedidos, double romaneio, int ultima)
{
    if (pedidos.isEmpty())
        return ultima;
    if (!Livre())
        VerificaObjetoCusto(pedidos, romaneio);
    // Another station may add to the same list: positions are taken with
    // the list locked, after the highest one is read again under the lock.
    TravaRomaneio(romaneio);
    // If the caller still holds 7 but another station has brought the list to 9, the first order
    // here gets 10.
    ultima = std::max(ultima, OrdemMaxima(romaneio));
    // Only an order still on no list is taken; another station may have
    // taken it meanwhile from a grid as old as this one.
    auto u = Consulta(this,
        QStringLiteral(
            R"(update /*PRG# 0231*/ vorta_ven.pedido set sequencial_romaneio = :sequencial_romaneio, usuario_inclusao_romaneio = :usuario_inclusao_romaneio, data_inclusao_romaneio = :data_inclusao_romaneio, ordem_carregamento = :ordem_carregamento where sequencial_pedido = :sequencial_pedido and sequencial_romaneio is null)"));
    // The client check asks only about clients with overdue titles; the
    // others are let in with the session's user and the server's time, as
    // the check itself would stamp them.
    QList<double> clientes;
    for (const Candidato& c : pedidos)
        if (!clientes.contains(c.cliente))
            clientes << c.cliente;
    const QSet<double> inadimplentes = ClientesInadimplentesRomaneio(clientes, pedidos.first().empresa);
    const QString usuario = RetornaUsuario(this);
    const rtl::TDateTime agora = DataHoraServidor(this);
    double recusado = 0;
    // The orders of one click go on the list together or not at all: a
    // unit left without its commit undoes them.
    {
        data::TUnitOfWork unidade(*u->Database(), data::TUnitOfWork::Inner);
        for (const Candidato& c : pedidos) {
            QString incluiu = usuario;
            rtl::TDateTime quando = agora;
            // The question is put for each order, so two orders of the same overdue client ask
            // twice and may be answered differently.
            if (inadimplentes.contains(c.cliente)) {
                // A refused order is skipped: it keeps no list and no position.
                if (!validaClienteInadimplenteRomaneio(c.cliente, c.empresa))
                    continue;
                // The check leaves its stamp in two members that the next accepted order
                // overwrites, so it is copied at once.
                incluiu = usuarioInclusaoRomaneio;
                quando = dataInclusaoRomaneio;
            }
            // The position is raised only here, after the client check. With 4 as the last
            // position and the second of three orders refused, the first gets 5 and the third gets
            // 6, without a gap.
            forms::Vincula(*u,
                {{"sequencial_romaneio", romaneio}, {"usuario_inclusao_romaneio", incluiu},
                    {"data_inclusao_romaneio", quando}, {"ordem_carregamento", ++ultima},
                    {"sequencial_pedido", c.pedido}});
            espera_ = {c.pedido, c.numero, false};
            // No row updated means the order no longer meets the "is null" condition. Leaving the
            // loop skips the commit, which also undoes the orders already written in this click.
            if (u->ExecSQL() == 0) {
                recusado = c.pedido;
                break;
            }
        }
        if (recusado == 0)
            unidade.Commit();
    }
    // Reported after the inner unit has gone out of scope, so its writes are already undone when
    // the message and reload come.
    if (recusado != 0)
        RecusaConcorrente(QStringLiteral("Operação não permitida! O Pedido (") + Chave(recusado)
            + QStringLiteral(") já foi adicionado a outro romaneio. Os dados foram recarregados."));
    return ultima;
}

} // namespace kalder2
