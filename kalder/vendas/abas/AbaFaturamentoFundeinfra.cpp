/*
 * Builds the sub-tab that holds six looked-up codes and a few plain values for a payable title,
 * and keeps the label beside each code in step with it. One static table describes the codes; the
 * constructor makes an edit, a button and a label from each entry, and later calls find them by
 * component name. A lookup's choice is written to the window's MainTable and then passes through
 * the same exit handler as a typed code. The cost object has its own handlers, because what it
 * accepts depends on the account in the row. The generate box enables the codes or clears them.
 */
#include "vendas/abas/AbaFaturamentoFundeinfra.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/ParametrosVendaMembros.h"
#include "vendas/controles/JanelaParametros.h"
#include "regras/VerificacoesConta.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QScopeGuard>

namespace kalder {

namespace {

// The virtual key code of F3, as the key handlers receive it.
const int kF3 = 114;
const QString kEmpresa = QStringLiteral("EMPRESA");
// These two columns are singled out by name in several places. The comparisons use qstrcmp, so the
// text is matched and not the pointer.
const char* const kObjetoCusto = "OBJETO_CUSTO_FUNDEINFRA";
const char* const kConta = "CONTA_CONTABIL_FUNDEINFRA";

// The account's number as the edit shows it; a text that is no number names no account.
bool NumeroConta(const QString& texto, double& conta)
{
    bool ok = false;
    // A failed conversion leaves conta at 0, so the caller must go by the returned flag and not by
    // the number: " 12 " gives 12 and true, "12a" gives 0 and false.
    conta = texto.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Positions in this table matter. The cost object's handlers take entry 4, the F3 handler takes
// the last entry, and tbsFundeinfraShow checks the entries in this order. An entry inserted before
// the cost object, or appended after the tax type, would send those handlers to the wrong code.
const std::vector<TCodigoFundeinfra>& CodigosFundeinfra()
{
    // Built once, on the first call, and not changed afterwards, which lets the event handlers
    // keep references to its entries. The account filter's text is fixed at that moment too, while
    // the company is bound at each search. Resultado counts the lookup's columns from 1 and points
    // at the key: 2 for the company, whose key is selected second, and 1 for the supplier, whose
    // key comes first.
    static const std::vector<TCodigoFundeinfra> codigos = {
        {
            .Coluna = "EMPRESA_LOCAL_FUNDEINFRA",
            .Caption = "Empresa Local",
            .NomeEdit = "dbeEmpresaLocal",
            .NomeBotao = "btnEmpresaLocalFundeinfra",
            .NomeRotulo = "lblDescricaoEmpresaLocal",
            .SqlPesquisa
            = QStringLiteral("SELECT E.RAZAO_SOCIAL \"Razão Social\", E.CODIGO_EMPRESA \"Código\"\n"
                             "  FROM VORTA_FIS.EMPRESA E"),
            .Resultado = 2,
            .ColunaPadrao = 2,
            .Tabela = "VORTA_FIS.EMPRESA",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "CODIGO_EMPRESA",
            .Mensagem = QStringLiteral("Empresa não encontrada. Verifique!"),
            .TipoMensagem = vcl::mtError,
            .MantemRotulo = true,
        },
        {
            .Coluna = "ESPECIE_FUNDEINFRA",
            .Caption = "Espécie",
            .NomeEdit = "dbeEspecie",
            .NomeBotao = "btnEspecieFundeinfra",
            .NomeRotulo = "lblDescricaoEspecie",
            .SqlPesquisa = QStringLiteral("SELECT T.SEQUENCIAL_ESPECIE_TITULO \"Cód\", T.CODIGO_ESPECIE || ' "
                                          "- ' || T.DESCRICAO \"Descrição\",\n"
                                          "       T.CODIGO_ESPECIE \"Código\"\n"
                                          "  FROM VORTA_FIN.ESPECIE_TITULO T"),
            .Resultado = 1,
            .ColunaPadrao = 2,
            // The description is an expression: a query of its own.
            .Tabela = nullptr,
            .CampoDescricao = nullptr,
            .CampoChave = nullptr,
            .Mensagem = QStringLiteral("Espécie não encontrada, por favor, verifique!"),
            .EscolhaTexto = true,
        },
        {
            .Coluna = "FORNECEDOR_FUNDEINFRA",
            .Caption = "Fornecedor",
            .NomeEdit = "dbeFornecedor",
            .NomeBotao = "btnFornecedorFundeinfra",
            .NomeRotulo = "lblDescricaoFornecedor",
            .SqlPesquisa
            = QStringLiteral("SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Nome do Fornecedor\"\n"
                             "  FROM VORTA_MAT.FORNECEDOR F"),
            .Resultado = 1,
            .ColunaPadrao = 2,
            .Tabela = "VORTA_MAT.FORNECEDOR",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "CODIGO_FORNECEDOR",
            .Mensagem = QStringLiteral("Fornecedor não encontrado. por favor, verifique!"),
        },
        {
            .Coluna = kConta,
            .Caption = "Conta Contábil",
            .NomeEdit = "dbeContaContabil",
            .NomeBotao = "btnContaContabilFundeinfra",
            .NomeRotulo = "lblDescricaoContaContabil",
            .SqlPesquisa = QStringLiteral("SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\"\n"
                                          "  FROM VORTA_FIS.CONTA_CONTABIL CC\n"
                                          " WHERE ")
                + FiltroContaEmpresaAtual(QStringLiteral("CC")),
            .Resultado = 2,
            .ColunaPadrao = 2,
            // The account's own query, under the account filter.
            .Tabela = nullptr,
            .CampoDescricao = nullptr,
            .CampoChave = nullptr,
            .Mensagem = QStringLiteral("Conta Contábil não encontrada, por favor, verifique"),
            .LimpaColuna = true,
        },
        {
            .Coluna = kObjetoCusto,
            .Caption = "Objeto Custo",
            .NomeEdit = "dbeObjetoCusto",
            .NomeBotao = "btnObjetoCustoFundeinfra",
            .NomeRotulo = "lblDescricaoObjetoCusto",
            .SqlPesquisa
            = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                             "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                             " WHERE O.ATIVO = 1"),
            .Resultado = 2,
            .ColunaPadrao = 2,
            .Tabela = nullptr,
            .CampoDescricao = nullptr,
            .CampoChave = nullptr,
            .Mensagem = QStringLiteral("Objeto Custo não encontrado, por favor, verifique!"),
        },
        {
            .Coluna = "TIPO_IMPOSTO_FUNDEINFRA",
            .Caption = "Tipo Imposto",
            .NomeEdit = "dbeTipoImpostoFundeinfra",
            .NomeBotao = "btPesquisaImpostoFundeinfra",
            .NomeRotulo = "lblDescricaoImpostoFundeinfra",
            .SqlPesquisa
            = QStringLiteral("SELECT I.DESCRICAO \"Descrição\", I.CODIGO_TIPO_IMPOSTO \"Código\"\n"
                             "  FROM VORTA_FIS.TIPO_IMPOSTO I\n"
                             " ORDER BY I.DESCRICAO"),
            .Resultado = 2,
            .ColunaPadrao = 2,
            .Tabela = "VORTA_FIS.TIPO_IMPOSTO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_TIPO_IMPOSTO",
            .Mensagem = QStringLiteral("Tipo de Imposto Fundeinfra não localizado, por favor verifique!"),
            .F3 = true,
        },
    };
    return codigos;
}

// Creates the controls, wires their events and adds one step to each of two lists of the window.
// The window owns the components, but the handlers and steps hold this object's address, so the
// object must stay in place for as long as they can run.
TAbaFaturamentoFundeinfra::TAbaFaturamentoFundeinfra(
    TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba)
    : janela_(janela)
{
    // The owner of the components made here. Edit, Botao and Rotulo depend on this, since they
    // search the window by name.
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tbsFundeinfra = janela.Aba(QStringLiteral("Faturamento/Fundeinfra"));
    tbsFundeinfra->SetName(QStringLiteral("tbsFundeinfra"));
    tbsFundeinfra->SetCaption(QStringLiteral(" Fundeinfra "));
    LayoutVertical(tbsFundeinfra);
    cbkGerarFundeinfra = NovaCaixa(dono, fonte,
        {"cbkGerarFundeinfra", "GERAR_CONTRIBUICAO_FUNDEINFRA", "Gerar Título Pagar Recolhimento Fundeinfra"},
        tbsFundeinfra);
    // The codes on the left, the title's document and due date on the right.
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlFundeinfra"), tbsFundeinfra, true);
    auto* codigos = NovoPainel(dono, QStringLiteral("pnlCodigosFundeinfra"), colunas);
    auto* titulo = NovoPainel(dono, QStringLiteral("pnlTituloFundeinfra"), colunas);

    // Shown top to bottom as the form has them.
    const char* ordem[] = {"TIPO_IMPOSTO_FUNDEINFRA", kConta, "FORNECEDOR_FUNDEINFRA", "ESPECIE_FUNDEINFRA",
        "EMPRESA_LOCAL_FUNDEINFRA", kObjetoCusto};
    // The display order differs from the table's checking order, so each name is searched for in
    // the table. A table entry missing from this list would get no controls, and
    // HabilitaFundeinfra would then use a null edit.
    for (const char* coluna : ordem) {
        for (const TCodigoFundeinfra& c : CodigosFundeinfra()) {
            if (qstrcmp(c.Coluna, coluna) != 0)
                continue;
            auto* linha
                = NovoPainel(dono, QLatin1String(c.NomeEdit) + QStringLiteral("Linha"), codigos, true);
            auto* caption = forms::NovoRotulo(
                dono, QStringLiteral("lbl") + QLatin1String(c.NomeEdit), QString::fromUtf8(c.Caption));
            caption->SetAlignment(vcl::taRightJustify);
            caption->Widget()->setFixedWidth(100);
            caption->SetParent(linha);
            auto* edit = forms::NovoLigado<vcl::TDBEdit>(
                dono, QLatin1String(c.NomeEdit), fonte, QLatin1String(c.Coluna));
            edit->Widget()->setFixedWidth(68);
            edit->SetParent(linha);
            caption->SetFocusControl(edit);
            auto* botao = rtl::Novo<vcl::TSpeedButton>(dono, QLatin1String(c.NomeBotao));
            botao->SetFlat(true);
            botao->SetCaption(QStringLiteral("..."));
            botao->Widget()->setFixedSize(21, 21);
            // Stays disabled until HabilitaFundeinfra sets it from the generate box.
            botao->SetEnabled(false);
            botao->SetParent(linha);
            auto* rotulo = forms::NovoRotulo(dono, QLatin1String(c.NomeRotulo), QString());
            rotulo->Font()->SetColor(vcl::clNavy);
            rotulo->Font()->SetStyle(vcl::fsBold);
            rotulo->SetParent(linha);
            Preenche(linha);
            const bool objetoCusto = qstrcmp(c.Coluna, kObjetoCusto) == 0;
            // The entry is held by reference, which works because the table is static; objetoCusto
            // is copied because it is a local of this loop. The cost object goes to its own
            // handler, as its search may be narrowed by the account.
            botao->OnClick = [this, &c, objetoCusto](vcl::TObject* s) {
                if (objetoCusto)
                    btnObjetoCustoFundeinfraClick(s);
                else
                    BotaoClick(c);
            };
            // Leaving the edit follows the same split: the cost object is tested together with the
            // account, the other five codes on their own.
            edit->OnExit = [this, &c, objetoCusto](vcl::TObject* s) {
                if (objetoCusto)
                    dbeObjetoCustoExit(s);
                else
                    EditExit(c);
            };
            edit->OnChange = [this, &c](vcl::TObject*) { EditChange(c); };
            if (c.F3)
                edit->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) {
                    dbeTipoImpostoFundeinfraKeyDown(s, k, sh);
                };
        }
    }
    // These helpers fill the public members with the controls the loop has just made. A name that
    // matches no component, or one of another class, gives null and no error, so the strings below
    // must agree with the table.
    auto campo = [&](const char* nome) {
        return dynamic_cast<vcl::TDBEdit*>(janela.FindComponent(QLatin1String(nome)));
    };
    auto botao = [&](const char* nome) {
        return dynamic_cast<vcl::TSpeedButton*>(janela.FindComponent(QLatin1String(nome)));
    };
    auto rotulo = [&](const char* nome) {
        return dynamic_cast<vcl::TLabel*>(janela.FindComponent(QLatin1String(nome)));
    };
    dbeTipoImpostoFundeinfra = campo("dbeTipoImpostoFundeinfra");
    btPesquisaImpostoFundeinfra = botao("btPesquisaImpostoFundeinfra");
    lblDescricaoImpostoFundeinfra = rotulo("lblDescricaoImpostoFundeinfra");
    dbeContaContabil = campo("dbeContaContabil");
    btnContaContabilFundeinfra = botao("btnContaContabilFundeinfra");
    lblDescricaoContaContabil = rotulo("lblDescricaoContaContabil");
    dbeFornecedor = campo("dbeFornecedor");
    btnFornecedorFundeinfra = botao("btnFornecedorFundeinfra");
    lblDescricaoFornecedor = rotulo("lblDescricaoFornecedor");
    dbeEspecie = campo("dbeEspecie");
    btnEspecieFundeinfra = botao("btnEspecieFundeinfra");
    lblDescricaoEspecie = rotulo("lblDescricaoEspecie");
    dbeEmpresaLocal = campo("dbeEmpresaLocal");
    btnEmpresaLocalFundeinfra = botao("btnEmpresaLocalFundeinfra");
    lblDescricaoEmpresaLocal = rotulo("lblDescricaoEmpresaLocal");
    dbeObjetoCusto = campo("dbeObjetoCusto");
    btnObjetoCustoFundeinfra = botao("btnObjetoCustoFundeinfra");
    lblDescricaoObjetoCusto = rotulo("lblDescricaoObjetoCusto");

    // Makes a captioned edit without lookup or description, for columns outside the code table.
    // HabilitaFundeinfra walks that table, so these edits are neither disabled nor cleared by the
    // generate box.
    auto simples = [&](const char* nome, const char* caption, const char* coluna, int largura) {
        auto* linha = NovoPainel(dono, QLatin1String(nome) + QStringLiteral("Linha"), titulo, true);
        auto* r = forms::NovoRotulo(
            dono, QStringLiteral("lbl") + QLatin1String(nome), QString::fromUtf8(caption));
        r->SetAlignment(vcl::taRightJustify);
        r->Widget()->setFixedWidth(110);
        r->SetParent(linha);
        auto* e = forms::NovoLigado<vcl::TDBEdit>(dono, QLatin1String(nome), fonte, QLatin1String(coluna));
        e->Widget()->setFixedWidth(largura);
        e->SetParent(linha);
        r->SetFocusControl(e);
        Preenche(linha);
        return e;
    };
    edtPrefixoDocumentoFundeinfra
        = simples("edtPrefixoDocumentoFundeinfra", "Prefixo Documento", "PREFIXO_DOCUMENTO_FUNDEINFRA", 140);
    edtDiasVencimentoFundeinfra
        = simples("edtDiasVencimentoFundeinfra", "Dia Vencimento", "DIAS_VENCIMENTO_FUNDEINFRA", 50);
    chkVencimentoProxMesFundeinfra = NovaCaixa(dono, fonte,
        {"chkVencimentoProxMesFundeinfra", "VENCIMENTO_PROX_MES_FUNDEINFRA", "Vencimento no Próximo Mês"},
        titulo);
    // The user sees the captions, while the column holds the letter: E for the first item, A for
    // the second.
    rgRecolhimentoFundeinfra = NovoGrupoOpcoes(dono, QStringLiteral("rgRecolhimentoFundeinfra"), fonte,
        "RECOLHIMENTO_FUNDEINFRA", QStringLiteral("Recolhimento"),
        {{"Na emissão da Nota", "E"}, {"Periodicamente na Apuração", "A"}}, titulo, 2);
    rgRecolhimentoFundeinfra->Widget()->setMinimumHeight(48);
    Preenche(codigos);
    Preenche(titulo);
    Preenche(tbsFundeinfra);

    // Wired after the loop because both handlers walk the whole table and use each entry's edit
    // without testing it for null.
    cbkGerarFundeinfra->OnClick = [this](vcl::TObject* s) { cbkGerarFundeinfraClick(s); };
    tbsFundeinfra->OnShow = [this](vcl::TObject* s) { tbsFundeinfraShow(s); };

    // The box's state as the row holds it, whatever it was before.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Fundeinfra"), [this] {
        // The last argument is false so that showing a row with the box off greys the codes
        // without clearing columns or labels.
        const bool gera = cbkGerarFundeinfra->Checked();
        HabilitaFundeinfra(gera, gera ? vcl::clWindow : vcl::clMenu, false);
    });
    // The state test limits the write to a row being inserted. A row already stored keeps its own
    // value when this step runs.
    AcrescentaPasso(passosSubAba, QStringLiteral("Fundeinfra"), [this] {
        // The second item, "Periodicamente na Apuração", into the row.
        if (janela_.MainTable->State() == data::dsInsert)
            janela_.MainTable->FieldByName(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"))
                ->SetAsString(QStringLiteral("A"));
    });
}

// Searches by name at each call, so one handler can serve any entry. The result is null if the
// constructor made no such control, and the callers use it untested.
vcl::TDBEdit* TAbaFaturamentoFundeinfra::Edit(const TCodigoFundeinfra& c) const
{
    return dynamic_cast<vcl::TDBEdit*>(janela_.FindComponent(QLatin1String(c.NomeEdit)));
}

vcl::TSpeedButton* TAbaFaturamentoFundeinfra::Botao(const TCodigoFundeinfra& c) const
{
    return dynamic_cast<vcl::TSpeedButton*>(janela_.FindComponent(QLatin1String(c.NomeBotao)));
}

vcl::TLabel* TAbaFaturamentoFundeinfra::Rotulo(const TCodigoFundeinfra& c) const
{
    return dynamic_cast<vcl::TLabel*>(janela_.FindComponent(QLatin1String(c.NomeRotulo)));
}

bool TAbaFaturamentoFundeinfra::Editando() const
{
    return EmEdicao(janela_.MainTable);
}

// Opens the entry's lookup, writes the chosen key into the row and lets EditExit fetch the
// description, so a chosen code and a typed one are described by the same query.
void TAbaFaturamentoFundeinfra::BotaoClick(const TCodigoFundeinfra& c)
{
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    forms::TParametrosPesquisa valores;
    // The company is bound only where the statement names it. CODIGO_EMPRESA in the company's own
    // lookup does not match, because the test includes the colon.
    if (c.SqlPesquisa.contains(QLatin1String(":EMPRESA")))
        valores.append({kEmpresa, RetornaEmpresaAtual(&janela_)});
    const rtl::Variant escolha
        = pesquisa.Open(c.SqlPesquisa, c.Resultado, c.ColunaPadrao, 1, forms::pgWordSearch, {}, valores);
    // No choice was made: the row is left as it was and is not put into edit mode.
    if (escolha.IsNull())
        return;
    data::TFDQuery* linha = janela_.MainTable;
    if (!Editando())
        linha->Edit();
    data::TField* coluna = linha->FieldByName(QLatin1String(c.Coluna));
    // The species key is written as text, the other keys as numbers.
    if (c.EscolhaTexto)
        coluna->SetAsString(rtl::VarToStr(escolha));
    else
        coluna->SetAsFloat(rtl::VarToStr(escolha).toDouble());
    // Called directly, since picking from the button need not make the edit lose the focus.
    EditExit(c);
}

// Looks up the description of the code in the row and shows it in the label, or refuses the code
// with the entry's message. An empty edit is accepted and just empties the label. The lookup takes
// one of three ways: the table named in the entry, the species query, or the account query. The
// last branch serves whatever has no table and is not the species, so the cost object must not
// come through here.
void TAbaFaturamentoFundeinfra::EditExit(const TCodigoFundeinfra& c)
{
    vcl::TDBEdit* edit = Edit(c);
    vcl::TLabel* rotulo = Rotulo(c);
    data::TFDQuery* linha = janela_.MainTable;
    data::TField* coluna = linha->FieldByName(QLatin1String(c.Coluna));
    // Does nothing unless the entry asks for clearing, which only the account does. The null test
    // comes before Edit so that a column already empty does not put the row into edit mode.
    auto limpaColuna = [&] {
        if (!c.LimpaColuna || coluna->IsNull())
            return;
        if (!Editando())
            linha->Edit();
        coluna->Clear();
    };
    const QString texto = edit->Text();
    if (texto.trimmed().isEmpty()) {
        rotulo->SetCaption(QString());
        limpaColuna();
        return;
    }
    // Null stands for "not found" in all three branches and is the single test that decides
    // between label and refusal.
    rtl::Variant descricao = rtl::Variant::Null();
    if (c.Tabela) {
        descricao = BuscaValor(&janela_, QLatin1String(c.Tabela), QLatin1String(c.CampoDescricao),
            QLatin1String(c.CampoChave), coluna->AsFloat());
    } else if (qstrcmp(c.Coluna, "ESPECIE_FUNDEINFRA") == 0) {
        // The description joins two columns, which a lookup of one named field cannot give. A code
        // 'DM' described as 'Duplicata' is shown as "DM - Duplicata".
        auto q = ConsultaXE(&janela_,
            QStringLiteral("SELECT T.CODIGO_ESPECIE || ' - ' || T.DESCRICAO\n"
                           "  FROM VORTA_FIN.ESPECIE_TITULO T\n"
                           " WHERE T.SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO"),
            {{QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), coluna->AsFloat()}});
        q->Open();
        if (!q->IsEmpty())
            descricao = rtl::Variant(q->Fields(0)->AsString());
    } else {
        // The account by the number typed, under the account filter.
        double conta = 0;
        // A text that is no number runs no query. The description stays null and the code is
        // refused like an unknown account.
        if (NumeroConta(texto, conta)) {
            auto q = ConsultaXE(&janela_,
                QStringLiteral("SELECT CC.DESCRICAO\n  FROM VORTA_FIS.CONTA_CONTABIL CC\n WHERE ")
                    + FiltroContaEmpresaAtual(QStringLiteral("CC"))
                    + QStringLiteral("\n   AND CC.CONTA = :CONTA"),
                {{kEmpresa, RetornaEmpresaAtual(&janela_)}, {QStringLiteral("CONTA"), conta}});
            q->Open();
            if (!q->IsEmpty())
                descricao = rtl::Variant(q->Fields(0)->AsString());
        }
    }
    if (!descricao.IsNull()) {
        rotulo->SetCaption(rtl::VarToStr(descricao));
        return;
    }
    // The company entry sets MantemRotulo, so its refusal leaves both the label and the focus
    // alone. The others lose the label's text and get the focus back, and the account's column is
    // emptied as well.
    forms::Recusa(&janela_, c.Mensagem, c.TipoMensagem, [&] {
        if (!c.MantemRotulo) {
            rotulo->SetCaption(QString());
            FocaSePossivel(edit);
        }
        limpaColuna();
    });
}

// Removes the description as soon as the edit is emptied. While another code is being typed the
// old description stays, until the exit looks up the new one.
void TAbaFaturamentoFundeinfra::EditChange(const TCodigoFundeinfra& c)
{
    if (Edit(c)->Text().trimmed().isEmpty())
        Rotulo(c)->SetCaption(QString());
}

void TAbaFaturamentoFundeinfra::dbeTipoImpostoFundeinfraKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // Takes the last entry of the table, which must therefore remain the tax type, the one entry
    // with F3 set.
    if (Key == kF3)
        BotaoClick(CodigosFundeinfra().back());
}

// Reads the account from the row and not from its edit. Callers test the result with >= 0, so
// account 0 would still count as a restriction and only a negative value means none.
double TAbaFaturamentoFundeinfra::ContaRestritiva() const
{
    return ContaRestritivaObjetoCusto(&janela_, janela_.plano_contas_unificado,
        janela_.MainTable->FieldByName(QLatin1String(kConta))->AsFloat());
}

namespace {

// Begins with AND, so it can be appended only to a statement that already has a WHERE. Both
// statements that use it end in conditions on the table they name O, with no ORDER BY after them.
QString Restricao()
{
    return QStringLiteral("\n   AND ") + RestricaoObjetoCustoDaConta();
}

} // namespace

// Differs from BotaoClick in narrowing the search by the account before it opens. The choice then
// goes into the row and through the exit handler, which fills the label.
void TAbaFaturamentoFundeinfra::btnObjetoCustoFundeinfraClick(vcl::TObject*)
{
    const TCodigoFundeinfra& c = CodigosFundeinfra()[4];
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const double conta = ContaRestritiva();
    forms::TParametrosPesquisa valores;
    QString sql = c.SqlPesquisa;
    // The condition and its parameter are added together, since the plain statement has no
    // CODIGO_CONTA_CONTABIL to bind. With account 310 the list holds what that account permits;
    // with -1 it holds the active cost objects.
    if (conta >= 0) {
        sql += Restricao();
        valores.append({QStringLiteral("CODIGO_CONTA_CONTABIL"), conta});
    }
    const rtl::Variant escolha
        = pesquisa.Open(sql, c.Resultado, c.ColunaPadrao, 1, forms::pgWordSearch, {}, valores);
    if (escolha.IsNull())
        return;
    if (!Editando())
        janela_.MainTable->Edit();
    janela_.MainTable->FieldByName(QLatin1String(kObjetoCusto))
        ->SetAsFloat(rtl::VarToStr(escolha).toDouble());
    // The lookup offered only what the account allows: the exit does not test it again.
    const auto restaura = qScopeGuard([this] { janela_.vValidaObjetoCustoDaContaContabil = true; });
    // The flag belongs to the window, so the guard is set up before it is lowered: it goes back to
    // true even if the exit raises an exception.
    janela_.vValidaObjetoCustoDaContaContabil = false;
    dbeObjetoCustoExit(dbeObjetoCusto);
}

// Checks the cost object against the account and shows its description. Unlike EditExit, it
// returns at once when the row is not being edited, so a row merely shown keeps whatever the label
// holds.
void TAbaFaturamentoFundeinfra::dbeObjetoCustoExit(vcl::TObject*)
{
    if (!Editando())
        return;
    data::TField* coluna = janela_.MainTable->FieldByName(QLatin1String(kObjetoCusto));
    if (dbeObjetoCusto->Text().trimmed().isEmpty()) {
        lblDescricaoObjetoCusto->SetCaption(QString());
        return;
    }
    // With the flag lowered the account is not even looked up, and -1 selects the statement
    // without the restriction.
    const double conta = janela_.vValidaObjetoCustoDaContaContabil ? ContaRestritiva() : -1;
    const QString sql = QStringLiteral("SELECT O.DESCRICAO\n"
                                       "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                                       " WHERE O.ATIVO = 1\n"
                                       "   AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO");
    const QString codigo = QStringLiteral("CODIGO_OBJETO_CUSTO");
    // The parameter list must match the statement: the account is bound only when the restriction
    // naming it has been appended.
    auto q = conta >= 0 ? ConsultaXE(&janela_, sql + Restricao(),
                 {{codigo, coluna->AsFloat()}, {QStringLiteral("CODIGO_CONTA_CONTABIL"), conta}})
                        : ConsultaXE(&janela_, sql, {{codigo, coluna->AsFloat()}});
    q->Open();
    // No row means that the cost object is unknown, inactive or not permitted for the account; the
    // query does not tell these apart. The code is removed from the row along with its label.
    if (q->IsEmpty()) {
        forms::Recusa(&janela_,
            QStringLiteral(
                "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."),
            vcl::mtWarning, [this, coluna] {
                lblDescricaoObjetoCusto->SetCaption(QString());
                coluna->Clear();
            });
    }
    // The cost object exists and is permitted but has no description. Here the code stays in the
    // row and the focus returns to the edit.
    if (q->Fields(0)->IsNull()) {
        forms::Recusa(&janela_, CodigosFundeinfra()[4].Mensagem, vcl::mtWarning, [this] {
            FocaSePossivel(dbeObjetoCusto);
            lblDescricaoObjetoCusto->SetCaption(QString());
        });
    }
    lblDescricaoObjetoCusto->SetCaption(q->Fields(0)->AsString());
}

// Ticking the box opens the codes without touching their values; unticking it closes them and asks
// for clearing.
void TAbaFaturamentoFundeinfra::cbkGerarFundeinfraClick(vcl::TObject*)
{
    if (cbkGerarFundeinfra->Checked())
        HabilitaFundeinfra(true, vcl::clWindow, false);
    else
        HabilitaFundeinfra(false, vcl::clMenu, true);
}

// Sets the enabled state and colour of the six edits together with their buttons. Clearing is a
// separate choice, so the window's show step can grey the codes of a stored row and leave its data
// alone.
void TAbaFaturamentoFundeinfra::HabilitaFundeinfra(bool AStatus, vcl::TColor ACor, bool AClearFields)
{
    for (const TCodigoFundeinfra& c : CodigosFundeinfra()) {
        Edit(c)->SetEnabled(AStatus);
        Edit(c)->SetColor(ACor);
        Botao(c)->SetEnabled(AStatus);
    }
    if (!AClearFields)
        return;
    // Only the row being edited: a row the list merely shows is never
    // changed by its box's display.
    if (Editando()) {
        for (const TCodigoFundeinfra& c : CodigosFundeinfra()) {
            // Columns already null are skipped, so they are not written without need.
            data::TField* coluna = janela_.MainTable->FieldByName(QLatin1String(c.Coluna));
            if (!coluna->IsNull())
                coluna->Clear();
        }
    }
    // The labels are not bound to the row and would keep their text, so they are emptied by hand,
    // also when the row is not being edited.
    for (const TCodigoFundeinfra& c : CodigosFundeinfra())
        Rotulo(c)->SetCaption(QString());
}

// Fills the labels when the sub-tab appears by running each code's exit handler. The account
// stands before the cost object in the table, so it is looked up before the cost object is tested
// against it.
void TAbaFaturamentoFundeinfra::tbsFundeinfraShow(vcl::TObject*)
{
    for (const TCodigoFundeinfra& c : CodigosFundeinfra()) {
        if (qstrcmp(c.Coluna, kObjetoCusto) == 0)
            dbeObjetoCustoExit(dbeObjetoCusto);
        else
            EditExit(c);
    }
    // Only the colour is set again here; the enabled state stays as HabilitaFundeinfra left it.
    if (!cbkGerarFundeinfra->Checked())
        for (const TCodigoFundeinfra& c : CodigosFundeinfra())
            Edit(c)->SetColor(vcl::clMenu);
}

} // namespace kalder
