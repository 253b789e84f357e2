/*
 * Shows the rows of VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO in a grid that cannot be edited and
 * prints them as a report. The constructor builds both by hand from the column table kColunas, and
 * both read the one query Q_Inconsistencia: the grid through DS_Inconsistencia, the report through
 * Q_Relatorio. FormCreate works out the company and period texts, and RelatorioBeforePrint copies
 * them into labels that MontaRelatorio left empty. Closing the window closes the query.
 */
#include "bridge/U_ProcessarContabilizacaoInconsistencia.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "report/Band.h"
#include "report/DBMemo.h"
#include "report/DBText.h"
#include "report/DataSetPipeline.h"
#include "report/Label.h"
#include "report/Shape.h"
#include "report/SysData.h"
#include "report/ViewerCommands.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CxDataSummary.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QPrinter>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// One column, described once for both outputs. On the report each column starts 1 mm after the one
// before it ends: Data begins at 0 + 15 + 1 = 16. The last one ends at 108 + 82 = 190, the width
// of the title and of the rule, so widening a column means moving those to its right.
struct Coluna
{
    // Must match a column that the select returns. It is also the tail of the component names, so
    // two entries may not share it.
    const char* campo;
    const char* titulo;
    double esquerda; // millimetres, on the report
    double largura;
    int larguraGrade; // pixels, in the grid
};

// The grid's columns and the report's, in the same order.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 0, 15, 70},
    {"DATA", "Data", 16, 20, 80},
    {"CHAVE", "Chave", 37, 28, 110},
    {"ESPECIE", "Espécie", 66, 16, 70},
    {"DOCUMENTO", "Documento", 83, 24, 100},
    {"DESCRICAO", "Descrição", 108, 82, 400},
};

// The height in millimetres is half the font size, so size 8 gives a box of 4 mm and the title's
// 12 gives 6. The pointer is returned for labels that are changed after they are placed.
report::Label* Rotulo(report::Band* band, const QString& name, const QString& caption, double left,
    double top, double width, double size = 8, bool bold = false)
{
    auto* label = band->Add<report::Label>(name);
    label->Caption = caption;
    label->Left = left;
    label->Top = top;
    label->Width = width;
    label->Height = size * 0.5;
    label->Font.Size = size;
    label->Font.Bold = bold;
    return label;
}

} // namespace

// The order matters: the query exists before the data source and the report that read it, the
// columns before the footer that refers to one of them, and the handlers before Created(), so
// whatever runs from there finds the window complete.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
    , Relatorio(QStringLiteral("Relatorio"))
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    // i.* brings the full DESCRICAO_ERRO that the report prints, while the extra column DESCRICAO
    // holds its first 250 characters for the grid. Dropping either one empties a column in one of
    // the two outputs.
    Q_Inconsistencia = NovaQuery(this, QStringLiteral("Q_Inconsistencia"), QStringLiteral(R"SQL(select i.*,
substr(i.descricao_erro, 1, 250) descricao
from vorta_fis.inconsistencia_contabilizacao i
order by i.data,
i.especie)SQL"));
    DS_Inconsistencia = forms::NovaFonte(this, QStringLiteral("DS_Inconsistencia"), Q_Inconsistencia);
    cxGrid1 = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGrid1"));
    cxGrid1->SetParent(this);
    cxGrid1DBTableView1 = cxGrid1->CreateView<vcl::TcxGridDBTableView>();
    cxGrid1DBTableView1->SetName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1Level1 = cxGrid1->Levels()->Add();
    cxGrid1Level1->SetName(QStringLiteral("cxGrid1Level1"));
    B_Imprime = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Imprime"));

    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 480);
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->DataController()->SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsView.Footer = true;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    // Runs parallel to kColunas: entry i here receives the column built from entry i there. A
    // column added or moved in one list needs the same change in the other, or a member would
    // point at the wrong column and the loop could run past the end.
    vcl::TcxGridDBColumn** colunas[]
        = {&cxGrid1DBTableView1CODIGO_EMPRESA, &cxGrid1DBTableView1DATA, &cxGrid1DBTableView1CHAVE,
            &cxGrid1DBTableView1ESPECIE, &cxGrid1DBTableView1DOCUMENTO, &cxGrid1DBTableView1DESCRICAO};
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        vcl::TcxGridDBColumn* coluna = cxGrid1DBTableView1->CreateColumn();
        coluna->SetName(QStringLiteral("cxGrid1DBTableView1") + QLatin1String(kColunas[i].campo));
        coluna->SetCaption(QString::fromUtf8(kColunas[i].titulo));
        coluna->SetFieldName(QLatin1String(kColunas[i].campo));
        coluna->SetWidth(kColunas[i].larguraGrade);
        *colunas[i] = coluna;
    }
    // Counts the rows under the first column. It needs the column member, which is set only by the
    // loop above.
    cxGrid1DBTableView1->DataController()->Summary().AddFooterItem(
        cxGrid1DBTableView1CODIGO_EMPRESA, vcl::skCount, QStringLiteral("Total:,0"));
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"));
    // Has to follow the creation of Q_Inconsistencia, which the report's pipeline takes as its
    // source.
    MontaRelatorio();

    B_Imprime->SetParent(ToolBar1);

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    B_Imprime->OnClick = [this](vcl::TObject* s) { B_ImprimeClick(s); };
    Relatorio.OnBeforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };
    Created();
}

// A virtual call made in a destructor runs this class's own version, not that of a class derived
// from it. The members are still alive at this point, so the query can be closed.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // A window on the stack.
    BeforeDestruction();
}

// Its components are still there: they go with the base's step.
void TF_ProcessarContabilizacaoInconsistencia::BeforeDestruction()
{
    // BeforeDestruction can be reached more than once, here and from the destructor; the query is
    // closed only while the destruction has not yet begun.
    if (!IsDestroying()) {
        Q_Inconsistencia->Close();
    }
    TF_Single_Form5::BeforeDestruction();
}

// Lays out three bands on a width of 190 mm. In the header the title is at the top, the company at
// 9 mm, the period at 14, the column titles at 23 and the rule at 28, just below the titles' 4 mm
// boxes.
void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio()
{
    // The report receives a plain pointer and Q_Relatorio keeps the ownership, so replacing the
    // pipeline means setting DataPipeline again.
    Q_Relatorio = std::make_unique<report::DataSetPipeline>(Q_Inconsistencia);
    Relatorio.DataPipeline = Q_Relatorio.get();
    Relatorio.Title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.TwoPass = false;

    report::Band* cabecalho
        = Relatorio.AddBand(report::BandType::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho->Height = 30;
    report::Label* titulo
        = Rotulo(cabecalho, QStringLiteral("ppLabel1"), Relatorio.Title, 0, 0, 190, 12, true);
    titulo->Alignment = report::TextAlign::Center;
    Rotulo(cabecalho, QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), 0, 9, 16, 8, true);
    // Left empty because the text is not known until FormCreate has run; the same holds for
    // pplbPeriodo.
    pplbEmpresa = Rotulo(cabecalho, QStringLiteral("pplbEmpresa"), QString(), 17, 9, 170);
    Rotulo(cabecalho, QStringLiteral("ppLabel3"), QStringLiteral("Período:"), 0, 14, 16, 8, true);
    pplbPeriodo = Rotulo(cabecalho, QStringLiteral("pplbPeriodo"), QString(), 17, 14, 170);
    for (const Coluna& coluna : kColunas) {
        Rotulo(cabecalho, QStringLiteral("ppTitulo") + QLatin1String(coluna.campo),
            QString::fromUtf8(coluna.titulo), coluna.esquerda, 23, coluna.largura, 8, true);
    }
    auto* linha = cabecalho->Add<report::Shape>(QStringLiteral("ppLine1"));
    linha->Kind = report::ShapeKind::HorizontalLine;
    linha->Left = 0;
    linha->Top = 28;
    linha->Width = 190;
    linha->Height = 0.3;

    report::Band* detalhe = Relatorio.AddBand(report::BandType::Detail, QStringLiteral("ppDetailBand1"));
    // Items start at 0.5 and are 4 mm high, so they end at 4.5 and fit in the band.
    detalhe->Height = 5;
    for (const Coluna& coluna : kColunas) {
        const QString campo = QLatin1String(coluna.campo);
        // The description is the one column whose report field differs from the grid's, so it gets
        // a memo bound to DESCRICAO_ERRO and skips the plain text item below.
        if (campo == QLatin1String("DESCRICAO")) {
            // The report shows the whole description, not the grid's first 250 characters.
            auto* memo = detalhe->Add<report::DBMemo>(QStringLiteral("ppDBMemo1"));
            memo->DataField = QStringLiteral("DESCRICAO_ERRO");
            memo->Left = coluna.esquerda;
            memo->Top = 0.5;
            memo->Width = coluna.largura;
            memo->Height = 4;
            memo->Font.Size = 8;
            continue;
        }
        auto* texto = detalhe->Add<report::DBText>(QStringLiteral("ppDBText") + campo);
        texto->DataField = campo;
        texto->Left = coluna.esquerda;
        texto->Top = 0.5;
        texto->Width = coluna.largura;
        texto->Height = 4;
        texto->Font.Size = 8;
    }

    report::Band* rodape = Relatorio.AddBand(report::BandType::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape->Height = 8;
    // No pointer is kept to this label: RelatorioBeforePrint finds it by the name "ppSistema", so
    // the two names must stay equal.
    Rotulo(rodape, QStringLiteral("ppSistema"), QString(), 0, 2, 80);
    Rotulo(rodape, QStringLiteral("ppLabel4"), QStringLiteral("Emissão:"), 100, 2, 15, 8, true);
    auto* emissao = rodape->Add<report::SysData>(QStringLiteral("ppSystemVariable1"));
    emissao->Kind = report::SysDataKind::Date;
    emissao->Left = 116;
    emissao->Top = 2;
    emissao->Width = 25;
    emissao->Height = 4;
    emissao->Font.Size = 8;
    Rotulo(rodape, QStringLiteral("ppLabel5"), QStringLiteral("Pag.:"), 160, 2, 10, 8, true);
    auto* pagina = rodape->Add<report::SysData>(QStringLiteral("ppSystemVariable2"));
    pagina->Kind = report::SysDataKind::PageNumber;
    pagina->Left = 171;
    pagina->Top = 2;
    pagina->Width = 19;
    pagina->Height = 4;
    pagina->Font.Size = 8;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(vcl::TObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // The company code comes from the database. RetornaNomeEmpresa turns a code of 0 or less into
    // "<Todas>" and an unknown one into an empty text.
    sEmpresaContabil = RetornaNomeEmpresa(this, RetornaEmpresaAtual(this).AsDouble());
    const QString inicio = rtl::DateToStr(rtl::DateOf(DataHoraServidor(this)));
    // The dates come from the server and not from the workstation's clock, and DateOf cuts off the
    // time.
    sPeriodoContabil = inicio + QStringLiteral(" a ") + rtl::DateToStr(rtl::DateOf(DataHoraServidor(this)));
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

// Fills the header and footer texts at print time, since the layout was built before they existed.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
    // The cast gives null when the item is absent or is not a label, and the footer then keeps its
    // empty text.
    if (auto* sistema = dynamic_cast<report::Label*>(Relatorio.FindItem(QStringLiteral("ppSistema")))) {
        const vcl::TApplication* app = Application();
        // Without an application, or with one that has no title, the footer shows the fixed name.
        sistema->Caption = app && !app->Title().isEmpty() ? app->Title() : QStringLiteral("Kalder_2");
    }
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(vcl::TObject*)
{
    vcl::TApplication* app = Application();
    // The print dialog needs the application's driver, so without an application the click does
    // nothing.
    if (!app)
        return;
    // Laid out first, so the print dialog offers the report's pages.
    QPrinter printer(QPrinter::HighResolution);
    report::PrintWithDialog(app->Driver(), Relatorio.Prepare(), printer);
}

} // namespace kalder2
