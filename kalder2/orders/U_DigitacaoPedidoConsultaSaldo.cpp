/*
 * Lists how much of each product is allocated, sold and still for sale on one day, and prints the
 * same rows. Two parallel chains of query, pipeline and report are built in the constructor, one
 * by sales region and one by sales team. On show, the company's parameter is read into Filtro, one
 * query is opened, and the shared data source is pointed at it. The print button later chooses the
 * report from Filtro and the open query. The company, date, region and team fields must be filled
 * before the window is shown, since they are bound at that moment.
 */
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"

#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "framework/U_Preview.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "report/DBText.h"
#include "report/DataSetPipeline.h"
#include "report/Label.h"
#include "report/SysData.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/DBGrid.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

namespace {

// The two statements differ only in the availability table and the group.
QString SqlSaldo(const char* Grupo, const char* Tabela, const char* Junta, const char* Condicao)
{
    // The four markers take the group column, the availability table, its join and the filter.
    // Only fixed text from the constructor goes in this way; values travel as bound parameters.
    // With 100 initial, 20 reallocated and 30 sold, ESTOQUE is 120 and DISPONIVEL 90. A row whose
    // initial quantity is 0 is left out even if stock was reallocated to it. The description
    // starts with the zero-padded code, so the sort follows the product code: 000042 comes before
    // 000100.
    return QStringLiteral(R"(SELECT /*PRG# 0263*/ USER USUARIO, DV.DATA, %1,
       SUBSTR(TO_CHAR(PR.CODIGO_PRODUTO, '000000') || '-' || PR.DESCRICAO, 1, 210) DESCRICAO_PRODUTO,
       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE,
       NVL(D.QUANTIDADE_VENDIDA, 0) VENDIDOS,
       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) - NVL(D.QUANTIDADE_VENDIDA, 0) DISPONIVEL
  FROM VORTA_VEN.DISPONIBILIDADE_VENDA DV
  JOIN VORTA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA
  JOIN VORTA_VEN.%2 D ON D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO
  JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO
  %3
 WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DV.DATA = TRUNC(:DATA)
   AND %4
   AND D.QUANTIDADE_INICIAL > 0
 ORDER BY DESCRICAO_PRODUTO)")
        .arg(QLatin1String(Grupo), QLatin1String(Tabela), QLatin1String(Junta), QLatin1String(Condicao));
}

// One printed column. CriaRelatorio turns each entry into a caption in the page header and a field
// in the detail band, both at the same position and width.
struct TColunaSaldo
{
    const char* Titulo;
    const char* Campo;
    double Esquerda, Largura;
    bool Numero;
};

// Each column must start past the end of the one before: 0 + 110 leaves a gap before 112, and 112
// + 25 one before 138. The last ends at 164 + 28 = 192, as does the user name in the footer. Campo
// must match a column alias of SqlSaldo.
const TColunaSaldo ColunasRelatorio[] = {
    {"Produto", "DESCRICAO_PRODUTO", 0, 110, false},
    {"Alocado", "ESTOQUE", 112, 25, true},
    {"Vendido", "VENDIDOS", 138, 25, true},
    {"Saldo para Venda", "DISPONIVEL", 164, 28, true},
};

// Adds an item to the band with the common height and font size. Callers change the returned item
// where they need something else, as the title does with its size 14.
template <class T> T* Item(report::Band* Banda, double Esquerda, double Topo, double Largura, bool Negrito)
{
    auto* t = Banda->Add<T>();
    t->Left = Esquerda;
    t->Top = Topo;
    t->Width = Largura;
    t->Height = 4.5;
    t->Font.Size = 8;
    t->Font.Bold = Negrito;
    return t;
}

// Lays out one report. The two reports differ only in the group's caption and field, so Campo must
// be the alias that the pipeline's query gives its group column. No data is needed yet, as fields
// are bound by name.
void CriaRelatorio(
    report::Report& Relatorio, report::Pipeline* Pipeline, const QString& Rotulo, const char* Campo)
{
    Relatorio.Title = QStringLiteral("Saldo Estoque");
    Relatorio.Margins = {6.35, 6.35, 6.35, 6.35};
    Relatorio.DataPipeline = Pipeline;
    report::Band* cabecalho = Relatorio.AddBand(report::BandType::PageHeader);
    // The column captions start at 19 and are 4.5 high, so they end at 23.5, just inside the band.
    cabecalho->Height = 24;
    auto* titulo = Item<report::Label>(cabecalho, 60, 0, 80, true);
    titulo->Caption = QStringLiteral("Saldo Estoque");
    titulo->Font.Size = 14;
    Item<report::Label>(cabecalho, 0, 9, 35, true)->Caption = Rotulo;
    Item<report::DBText>(cabecalho, 36, 9, 120, false)->DataField = QLatin1String(Campo);
    Item<report::Label>(cabecalho, 0, 14, 12, true)->Caption = QStringLiteral("Data:");
    Item<report::DBText>(cabecalho, 13, 14, 30, false)->DataField = QStringLiteral("DATA");
    report::Band* detalhe = Relatorio.AddBand(report::BandType::Detail);
    // The same height as an item, so consecutive rows touch and their backgrounds leave no gap.
    detalhe->Height = 4.5;
    // The handler below captures this flag by value and is mutable, so each report keeps its own
    // copy after this function returns. Starting at false makes the first row white.
    bool cinza = false;
    for (const TColunaSaldo& c : ColunasRelatorio) {
        auto* t = Item<report::Label>(cabecalho, c.Esquerda, 19, c.Largura, true);
        t->Caption = QString::fromUtf8(c.Titulo);
        t->Alignment = c.Numero ? report::TextAlign::Right : report::TextAlign::Left;
        auto* d = Item<report::DBText>(detalhe, c.Esquerda, 0, c.Largura, false);
        d->DataField = QLatin1String(c.Campo);
        d->Alignment = t->Alignment;
        // The background colour set before each row shows only on an item that is not transparent.
        d->Transparent = false;
        // The part after the semicolon is for negative values: 100 allocated and 105 sold gives a
        // balance of -5, printed in parentheses.
        if (c.Numero)
            d->DisplayFormat = QStringLiteral("#,0.000;(#,0.000)");
    }
    // Rows on a background that alternates between light grey and white.
    detalhe->OnBeforePrint = [detalhe, cinza](report::Band&, bool&) mutable {
        // Only text items have the colour set, so the cast passes over other kinds of item in the
        // band.
        for (report::Item* i : detalhe->Items()) {
            if (auto* t = dynamic_cast<report::TextItem*>(i))
                t->Color = cinza ? QColor::fromRgb(0xDB, 0xDB, 0xDB) : QColor(Qt::white);
        }
        // Flipped once per row, after all its items are coloured, so that a row has a single
        // background.
        cinza = !cinza;
    };
    report::Band* rodape = Relatorio.AddBand(report::BandType::PageFooter);
    rodape->Height = 6;
    Item<report::Label>(rodape, 0, 1, 40, false)->Caption = QStringLiteral("VELMORO Software");
    auto* emissao = Item<report::SysData>(rodape, 60, 1, 40, false);
    emissao->Kind = report::SysDataKind::Date;
    emissao->Text = QStringLiteral("Emissão: ");
    auto* pagina = Item<report::SysData>(rodape, 110, 1, 25, false);
    pagina->Kind = report::SysDataKind::PageNumber;
    pagina->Text = QStringLiteral("Pag.: ");
    Item<report::Label>(rodape, 140, 1, 15, false)->Caption = QStringLiteral("Usuário:");
    // USUARIO is the USER column of the query, the database user of the session, so the name comes
    // from the rows and not from the window.
    Item<report::DBText>(rodape, 156, 1, 36, false)->DataField = QStringLiteral("USUARIO");
}

} // namespace

// The order of building matters: the pipelines take the queries, and the reports take the
// pipelines.
TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
    , RB_RelatorioR(QStringLiteral("RB_RelatorioR"))
    , RB_RelatorioE(QStringLiteral("RB_RelatorioE"))
{
    SetName(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    SetCaption(QStringLiteral("Consulta Saldo Estoque"));
    // The alias REGIAO_VENDA closing the first argument is the field the region report prints in
    // its header.
    Q_ConsultaEstoqueR = NovaQuery(this, QStringLiteral("Q_ConsultaEstoqueR"),
        SqlSaldo("TO_CHAR(RV.SEQUENCIAL_REGIAO_VENDA, '000') || ' - ' || RV.NOME REGIAO_VENDA",
            "DISPONIBILIDADE_REGIAO",
            "JOIN VORTA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA",
            "D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA"));
    // The team code is compared as text, so a filter that is no number finds no rows instead of
    // raising a conversion error. The region filter is numeric and is checked in FormShow.
    Q_ConsultaEstoqueE = NovaQuery(this, QStringLiteral("Q_ConsultaEstoqueE"),
        SqlSaldo("EV.CODIGO_EQUIPE_VENDA || ' - ' || EV.DESCRICAO EQUIPE_VENDA",
            "DISPONIBILIDADE_EQUIPE_VENDA",
            "JOIN VORTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = D.ID_EQUIPE_VENDA",
            "TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :CODIGO_EQUIPE_VENDA"));
    DS_ConsultaEstoque = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_ConsultaEstoque"));
    DBGrid1 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid1"));
    SpeedButton1 = forms::NovoBotao(this, QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), ToolBar1);

    const struct
    {
        const char* Titulo;
        const char* Campo;
        int Largura;
    } colunas[] = {{"Descrição Produto", "DESCRICAO_PRODUTO", 380}, {"Alocado ", "ESTOQUE", 90},
        {"Vendidos", "VENDIDOS", 90}, {"Saldo p/ Venda", "DISPONIVEL", 100}};
    for (const auto& c : colunas) {
        vcl::TColumn* coluna = DBGrid1->Columns()->Add();
        coluna->SetFieldName(QLatin1String(c.Campo));
        coluna->Title()->SetCaption(QString::fromUtf8(c.Titulo));
        coluna->SetWidth(c.Largura);
    }
    // The source has no data set yet; FormShow attaches the query that fits the filter.
    DBGrid1->SetDataSource(DS_ConsultaEstoque);
    // The class declares the pipelines before the reports, so the reports are destroyed first and
    // never hold a pointer to a destroyed pipeline.
    ppConsultaR = std::make_unique<report::DataSetPipeline>(Q_ConsultaEstoqueR);
    ppConsultaE = std::make_unique<report::DataSetPipeline>(Q_ConsultaEstoqueE);
    CriaRelatorio(RB_RelatorioR, ppConsultaR.get(), QStringLiteral("Região de Venda:"), "REGIAO_VENDA");
    CriaRelatorio(RB_RelatorioE, ppConsultaE.get(), QStringLiteral("Equipe de Venda:"), "EQUIPE_VENDA");

    DBGrid1->SetParent(this);
    DBGrid1->SetBounds(0, 40, 700, 380);
    SetClientWidth(700);
    SetClientHeight(420);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    Created();
}

TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() = default;

// Opens at most one of the two queries. A parameter other than "R" or "E" opens neither, and
// printing then does nothing.
void TF_DigitacaoPedidoConsultaSaldo::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Filtro = VarToStr(
        BuscaValor(this, QStringLiteral("VORTA_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), rtl::Variant(CodigoEmpresa)));
    if (Filtro == QLatin1String("R")) {
        bool inteiro = false;
        // Surrounding blanks are accepted: " 12 " gives 12, while "12a" or an empty text clears
        // the flag and the query is not opened.
        const int regiao = RegiaoVenda.trimmed().toInt(&inteiro);
        // A filter that is no whole number is refused in words, not by a conversion error.
        if (!inteiro) {
            Application()->MessageDlg(
                QStringLiteral("A região de venda \"%1\" do filtro não é um número inteiro.")
                    .arg(RegiaoVenda),
                vcl::mtWarning, {vcl::mbOK});
            return;
        }
        // Closed first so that showing the window again runs the query with the new values.
        Q_ConsultaEstoqueR->Close();
        forms::Vincula(*Q_ConsultaEstoqueR,
            {{"CODIGO_EMPRESA", CodigoEmpresa}, {"DATA", Data}, {"REGIAO_VENDA", regiao}});
        Q_ConsultaEstoqueR->Open();
        DS_ConsultaEstoque->SetDataSet(Q_ConsultaEstoqueR);
    } else if (Filtro == QLatin1String("E")) {
        Q_ConsultaEstoqueE->Close();
        // The code is trimmed because the comparison is between texts, where a stray blank would
        // match no team.
        forms::Vincula(*Q_ConsultaEstoqueE,
            {{"CODIGO_EMPRESA", CodigoEmpresa}, {"DATA", Data},
                {"CODIGO_EQUIPE_VENDA", EquipeVenda.trimmed()}});
        Q_ConsultaEstoqueE->Open();
        DS_ConsultaEstoque->SetDataSet(Q_ConsultaEstoqueE);
    }
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(vcl::TObject*)
{
    // Filtro alone is not enough: it may be "R" while the region was refused and the query never
    // opened. Requiring an active query avoids a preview without data.
    report::Report* relatorio = Filtro == QLatin1String("R") && Q_ConsultaEstoqueR->Active() ? &RB_RelatorioR
        : Filtro == QLatin1String("E") && Q_ConsultaEstoqueE->Active()                       ? &RB_RelatorioE
                                                                                             : nullptr;
    if (!relatorio)
        return;
    // The preview lives for this click only and is destroyed when the handler returns. The report
    // is a member of the window and is lent by reference.
    auto F_Preview = std::make_unique<TF_Preview>(this);
    F_Preview->Execute(*relatorio);
}

} // namespace kalder2
