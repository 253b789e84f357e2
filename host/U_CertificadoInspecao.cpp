/*
 * Builds the certificate window in code, fills its lists from the database and runs the print
 * layout the user picks. Showing the window opens the load lists of the company; each move in that
 * list reopens the orders below it and refreshes the default time and seal. Printing checks the
 * input, looks up the layout's export by name and hands a job a callback that writes the chosen
 * orders to a table, opens the queries, resets the shared state and calls the export. The export
 * works directly on this object through its printing base class, so the queries and state fields
 * must be ready before the call.
 */
#include "host/U_CertificadoInspecao.h"

#include "host/ImpressaoCertificado.h"
#include "host/ValidacaoCertificado.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/DBMemo.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include "vcl/RadioGroup.h"
#include "vcl/TabSheet.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

namespace host {

using kalder2::printing::TResultadoImpressao;

namespace {

// Given to the form's queries and to the temporary statements of EscreveSelecao alike, so the
// selection is written to the same database name the reports read from.
const QString kDataBase = QStringLiteral("Data_Base");

// Returns a closed query. Statements with parameters need them set through ParamByName before
// Open, which FormShow, Q_RomaneioAfterScroll and Imprime do.
data::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, const QString& Sql)
{
    auto* q = new data::TQuery(Dono);
    q->SetName(QLatin1String(Nome));
    q->SetDatabaseName(kDataBase);
    q->SQL().SetText(Sql);
    return q;
}

// T needs a constructor that takes the owner. The name is passed as Latin-1, so component names
// stay plain ASCII.
template <class T> T* Cria(rtl::TComponent* Dono, const char* Nome)
{
    auto* c = new T(Dono);
    c->SetName(QLatin1String(Nome));
    return c;
}

vcl::TEdit* Edit(rtl::TComponent* Dono, const char* Nome, const QString& Texto = QString())
{
    auto* e = Cria<vcl::TEdit>(Dono, Nome);
    e->SetText(Texto);
    return e;
}

// A grid column: the field and the caption a dispatcher reads.
struct TColunaGrade
{
    // Read as Latin-1 in Colunas, while Titulo is read as UTF-8 because captions such as "Nº
    // Lacre" have characters outside ASCII.
    const char* Campo;
    const char* Titulo;
    // An entry that leaves it out gets 0. In the two tables below only DATA_SAIDA gives one, 19.
    int Caracteres = 0; // the field's own width when 0
};

// The departure is a date with its time.
const TColunaGrade kColunasRomaneio[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"PLACA_VEICULO", "Placa"},
    {"DATA_SAIDA", "Data Saída", 19}, {"NUMERO_LACRE", "Nº Lacre"}};
// The names must match the column names of Q_Pedidos. CLIENTE is the alias that statement gives to
// RAZAO_SOCIAL, not a column of the table.
const TColunaGrade kColunasPedidos[] = {{"SEQUENCIAL_PEDIDO", "Sequencial"}, {"NUMERO_PEDIDO", "Pedido"},
    {"CLIENTE", "Cliente"}, {"OBSERVACAO_CERTIFICADO", "Observação do Certificado"}};

// Takes the array by reference, so N comes from the table itself and a new entry needs no other
// change. Columns appear in the order of the table.
template <std::size_t N> void Colunas(vcl::TDBGrid* Grade, const TColunaGrade (&Colunas)[N])
{
    for (const TColunaGrade& c : Colunas) {
        vcl::TColumn* coluna = Grade->Columns()->Add();
        coluna->SetFieldName(QLatin1String(c.Campo));
        coluna->Title()->SetCaption(QString::fromUtf8(c.Titulo));
        // The width is given in characters and converted by the grid, so 19 means room for 19
        // characters and not 19 pixels.
        if (c.Caracteres > 0)
            coluna->SetWidth(Grade->CharWidth(c.Caracteres));
    }
}

// The layouts that stamp and print per order and product read the report
// one row per order and product: the default statement with both keys.
const char* const kRelatorioPorPedido[]
    = {"ex_impressao_certificado_sanitario_venzor", "ex_impressao_certificado_sanitario_venzor_vandrel",
        "ex_impressao_certificado_sanitario_venzor_tolmira", "ex_ImpressaoCertificadoSanitarioVenzorBrenzal",
        "ex_impressao_certificado_sanitario_quelvin", "ex_impressao_certificado_sanitario_fostera",
        "ex_impressao_guia_transito_venzor", "ex_impressao_guia_transito_venzor_vandrel",
        "ex_ImpressaoGuiaTransitoVenzorBrenzal", "ex_impressao_guia_transito_lumbrea"};

// Picks the report statement for one export. An export outside kRelatorioPorPedido gets the
// default text unchanged; one inside it, such as "ex_impressao_guia_transito_lumbrea", gets the
// order and product keys in SELECT and GROUP BY and is sorted by order first.
QString SqlRelatorio(const QString& Exportacao)
{
    QString sql = QString::fromUtf8(kalder2::printing::SqlRelatorioPadrao);
    // The whole name is compared, with case, so an export must be listed exactly as it is spelled
    // in the plug-in's table.
    if (std::find(std::begin(kRelatorioPorPedido), std::end(kRelatorioPorPedido), Exportacao)
        == std::end(kRelatorioPorPedido))
        return sql;
    // Puts the text right after the first match of an anchor line. The anchors must match the
    // default statement to the character, spaces and line break included.
    const auto insere = [&sql](const QString& depoisDe, const QString& texto) {
        const qsizetype i = sql.indexOf(depoisDe);
        // If the default statement changes and an anchor is gone, the print stops here instead of
        // running a report without the keys its layout reads.
        if (i < 0)
            throw rtl::Exception(QStringLiteral("O relatório por pedido não se aplica à consulta padrão."));
        sql.insert(i + depoisDe.size(), texto);
    };
    // This insertion and the next belong together: a plain column in SELECT must also be in GROUP
    // BY, or the database refuses the statement. With both keys, the same description in two
    // orders gives two rows instead of one sum.
    insere(QStringLiteral("SELECT PROD.DESCRICAO_FATURAMENTO DESCRICAO\n"),
        QStringLiteral("               , PED.SEQUENCIAL_PEDIDO\n               , PROD.SEQUENCIAL_PRODUTO\n"));
    insere(QStringLiteral("GROUP BY PROD.DESCRICAO_FATURAMENTO\n"),
        QStringLiteral(
            "                  , PED.SEQUENCIAL_PEDIDO\n                  , PROD.SEQUENCIAL_PRODUTO\n"));
    // Keeps the rows of one order next to each other, sorted by description within it.
    sql.replace(
        QStringLiteral("ORDER BY DESCRICAO"), QStringLiteral("ORDER BY SEQUENCIAL_PEDIDO, DESCRICAO"));
    return sql;
}

} // namespace

// Creates the components first, then the layout and last the handlers, so setting start values
// such as a ticked box runs no handler of this window. The queue is kept as a reference and must
// outlive the window.
TF_CertificadoInspecao::TF_CertificadoInspecao(
    rtl::TComponent* owner, int CodigoEmpresa, TVinculaExportacao Vincula, rdprint::TFilaImpressao& Fila)
    : vcl::TForm(owner)
    , kalder2::printing::TCertificadoInspecao(static_cast<rtl::TComponent&>(*this))
    , codigoEmpresa_(CodigoEmpresa)
    , vincula_(std::move(Vincula))
    , fila_(Fila)
{
    SetName(QStringLiteral("F_CertificadoInspecao"));
    SetCaption(QStringLiteral("Certificado de Inspeção"));

    // Components, in their declared order.
    Q_Empresa = Consulta(this, "Q_Empresa",
        QStringLiteral("SELECT CODIGO_EMPRESA, CIDADE||' - '||UF CIDADE, RAZAO_SOCIAL NOME_EMPRESA\n"
                       "  FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    RDprint1 = Cria<rdprint::TRDprint>(this, "RDprint1");
    RDprint1->Modelo = rdprint::Epson;
    // The start geometry only; Imprime sets a larger one on both printers before each run.
    RDprint1->SetGeometria({44, 136, rdprint::Seis, rdprint::S17cpp});
    RDprint1->Acentuacao = rdprint::SemAcento;
    // Starts with the default text. Imprime replaces it on each run with the one SqlRelatorio
    // returns for the chosen layout.
    Q_Relatorio = Consulta(this, "Q_Relatorio", QString::fromUtf8(kalder2::printing::SqlRelatorioPadrao));
    // The LEFT JOIN keeps an order in the list even when its client has no row; CLIENTE is then
    // null.
    Q_Pedidos = Consulta(this, "Q_Pedidos",
        QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE, P.OBSERVACAO_CERTIFICADO\n"
            "  FROM VORTA_VEN.PEDIDO P LEFT JOIN VORTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            " ORDER BY P.NUMERO_PEDIDO"));
    // Feeds both DBGrid2 and DBMemo1, so the memo shows the observation of the order that is
    // current in the grid.
    DS_Pedidos = Cria<data::TDataSource>(this, "DS_Pedidos");
    DS_Pedidos->SetDataSet(Q_Pedidos);
    DBGrid2 = Cria<vcl::TDBGrid>(this, "DBGrid2");
    DBGrid2->SetDataSource(DS_Pedidos);
    // Adds to the grid's default options instead of replacing them. EscreveSelecao relies on the
    // multiple selection.
    DBGrid2->SetOptions(DBGrid2->Options() | vcl::dgMultiSelect | vcl::dgRowSelect);
    Q_Verifica_Imprime_Dados = Consulta(this, "Q_Verifica_Imprime_Dados",
        QStringLiteral("/* Verifica se a empresa imprimi ou não determinados dados no Certificado*/\n"
                       "SELECT /*PRG# 247*/ IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA\n"
                       "FROM VORTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Depends on the rows EscreveSelecao writes under CHAVE = 0, so it must be opened after them.
    // DISTINCT gives each code once even when many lots share it.
    Q_SIF = Consulta(this, "Q_SIF",
        QStringLiteral(
            "SELECT DISTINCT LE.CODIGO_SIF SIF\n"
            "  FROM VORTA_VEN.ITEM_PEDIDO IP, VORTA_VEN.ITEM_PEDIDO_LOTE IPL, VORTA_PCP.LOTE_ENTRADA LE\n"
            " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
            "   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
            "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            " ORDER BY 1"));
    RDprint2 = Cria<rdprint::TRDprint>(this, "RDprint2");
    RDprint2->Modelo = rdprint::HP;
    RDprint2->SetGeometria({50, 92, rdprint::Seis, rdprint::S10cpp});
    RDprint2->Acentuacao = rdprint::Transliterate;
    AdrockRadioGroup1 = Cria<vcl::TRadioGroup>(this, "AdrockRadioGroup1");
    AdrockRadioGroup1->SetCaption(QStringLiteral("Documentos"));
    for (const char* item : {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"})
        AdrockRadioGroup1->Items()->Add(QString::fromUtf8(item));
    // Items count from 0, so this starts on "Certificado Sanitário".
    AdrockRadioGroup1->SetItemIndex(1);
    edSerie = Edit(this, "edSerie", QStringLiteral("0"));
    edGrau2 = Edit(this, "edGrau2", QStringLiteral("GRAUS"));
    edVias = Edit(this, "edVias", QStringLiteral("3"));
    edGrau1 = Edit(this, "edGrau1", QStringLiteral("0"));
    edit_notas = Edit(this, "edit_notas");
    edit_consignatario = Edit(this, "edit_consignatario");
    edit_destino = Edit(this, "edit_destino");
    CheckBox1 = Cria<vcl::TCheckBox>(this, "CheckBox1");
    CheckBox1->SetCaption(QStringLiteral("Imprime Data de Validade"));
    CheckBox1->SetChecked(true);
    AdrockDateTimeEdit3 = Cria<vcl::TDateTimePicker>(this, "AdrockDateTimeEdit3");
    AdrockDateTimeEdit3->SetKind(vcl::dtkTime);
    // Midnight is only the value before the first load list is read; Q_RomaneioAfterScroll then
    // puts the departure time here.
    AdrockDateTimeEdit3->SetTime(0);
    edtPontoEmbarque = Edit(this, "edtPontoEmbarque");
    edtMarca = Edit(this, "edtMarca");
    edtEstabelecimentoOrigem = Edit(this, "edtEstabelecimentoOrigem");
    edtRemetente = Edit(this, "edtRemetente");
    edtEmbarcador = Edit(this, "edtEmbarcador");
    CheckBox2 = Cria<vcl::TCheckBox>(this, "CheckBox2");
    CheckBox2->SetCaption(QStringLiteral("Com Desdobramento de Transferência"));
    EdtSIF = Edit(this, "EdtSIF");
    DBMemo1 = Cria<vcl::TDBMemo>(this, "DBMemo1");
    DBMemo1->SetDataSource(DS_Pedidos);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    Memo1 = Cria<vcl::TMemo>(this, "Memo1");
    edObsGeral = Edit(this, "edObsGeral");
    edit_embarcador = Edit(this, "edit_embarcador");
    edit_remetente = Edit(this, "edit_remetente");
    edit_data_emissao = Cria<vcl::TDateTimePicker>(this, "edit_data_emissao");
    edit_data_emissao->SetDate(rtl::Date());
    // Day 0 is the layouts' "no date": it shows blank.
    edit_data_emissao->SetMinDate(0);
    // Qt shows this text when the date equals the minimum, which is day 0 here. It is one space
    // because an empty text would turn the feature off and day 0 would show as a real date.
    edit_data_emissao->setSpecialValueText(QStringLiteral(" "));
    chkDataEmissao = Cria<vcl::TCheckBox>(this, "chkDataEmissao");
    chkDataEmissao->SetCaption(QStringLiteral("Data Emissão"));
    chkDataEmissao->SetChecked(true);
    // EXISTS lists a load list once however many of its orders belong to the company; a join would
    // repeat it for each order. The highest number comes first.
    Q_Romaneio = Consulta(this, "Q_Romaneio",
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, R.DATA_SAIDA, R.NUMERO_LACRE\n"
                       "  FROM VORTA_VEN.ROMANEIO R\n"
                       " WHERE EXISTS (SELECT 1 FROM VORTA_VEN.PEDIDO P\n"
                       "                WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                       "                  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                       " ORDER BY R.SEQUENCIAL_ROMANEIO DESC"));
    DS_Romaneio = Cria<data::TDataSource>(this, "DS_Romaneio");
    DS_Romaneio->SetDataSet(Q_Romaneio);
    DBGrid1 = Cria<vcl::TDBGrid>(this, "DBGrid1");
    DBGrid1->SetDataSource(DS_Romaneio);
    // Only whole-row selection is added here, as the orders below follow the one current row.
    DBGrid1->SetOptions(DBGrid1->Options() | vcl::dgRowSelect);
    Colunas(DBGrid1, kColunasRomaneio);
    Colunas(DBGrid2, kColunasPedidos);
    edCertificado = Edit(this, "edCertificado", QStringLiteral("1"));
    edtNLacre = Edit(this, "edtNLacre");
    ComboModelo = Cria<vcl::TComboBox>(this, "ComboModelo");
    ComboModelo->SetStyle(vcl::csDropDownList);
    // The name and the title are added in the same pass, so position i in modelos_ is always item
    // i of the combo. Imprime depends on this; sorting or filtering just one of them would run a
    // different layout from the one shown. Entries marked Avulsa are left out of both.
    for (const auto& entrada : kalder2::printing::Exportacoes) {
        if (entrada.Avulsa)
            continue;
        modelos_ << QLatin1String(entrada.Exportacao);
        ComboModelo->Items()->Add(QString::fromUtf8(entrada.Titulo));
    }
    // The first layout is selected from the start. Imprime still checks the index, since -1 stands
    // for no selection.
    ComboModelo->SetItemIndex(0);
    CheckModeloAlternativo = Cria<vcl::TCheckBox>(this, "CheckModeloAlternativo");
    CheckModeloAlternativo->SetCaption(QStringLiteral("Modelo Alternativo"));
    B_Visualiza = Cria<vcl::TButton>(this, "B_Visualiza");
    B_Visualiza->SetCaption(QStringLiteral("&Visualiza"));
    B_Imprime = Cria<vcl::TButton>(this, "B_Imprime");
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));

    // Layout: the load lists and orders on the left, the document's texts on tabs.
    auto rotulo = [this](const QString& texto) {
        auto* l = new vcl::TLabel(this);
        l->SetCaption(texto);
        return l;
    };
    auto* barra = new QHBoxLayout;
    barra->addWidget(B_Visualiza);
    barra->addWidget(B_Imprime);
    barra->addWidget(rotulo(QStringLiteral("Modelo:")));
    barra->addWidget(ComboModelo, 1);
    barra->addWidget(CheckModeloAlternativo);
    auto* listas = new QVBoxLayout;
    listas->addWidget(rotulo(QStringLiteral("Romaneios")));
    listas->addWidget(DBGrid1, 1);
    listas->addWidget(rotulo(QStringLiteral("Pedidos (Ctrl+clique seleciona)")));
    listas->addWidget(DBGrid2, 1);
    auto* abas = Cria<vcl::TPageControl>(this, "PageControl1");
    // Makes a tab, attaches it to the page control and returns a form layout already installed on
    // it, so callers only add rows.
    auto aba = [&](const char* nome, const QString& titulo) {
        auto* t = Cria<vcl::TTabSheet>(this, nome);
        t->SetCaption(titulo);
        t->SetPageControl(abas);
        return new QFormLayout(t);
    };
    QFormLayout* dados = aba("TabDados", QStringLiteral("Dados"));
    dados->addRow(AdrockRadioGroup1);
    // The order here is the order of the rows on the tab. edGrau2 has no text because it continues
    // the "Graus" row above it.
    const std::pair<const char*, QWidget*> campos[] = {{"Certificado", edCertificado}, {"Série", edSerie},
        {"Vias", edVias}, {"Graus", edGrau1}, {"", edGrau2}, {"Notas", edit_notas},
        {"Consignatário", edit_consignatario}, {"Destino", edit_destino}, {"Remetente", edit_remetente},
        {"Embarcador", edit_embarcador}, {"Data Emissão", edit_data_emissao},
        {"Hora Lacre", AdrockDateTimeEdit3}, {"Nº Lacre", edtNLacre}, {"SIF", EdtSIF}};
    for (const auto& [texto, campo] : campos) {
        // The check box takes the place of the label in this row, so its own caption is shown and
        // the text in the table is not used.
        if (campo == edit_data_emissao)
            dados->addRow(chkDataEmissao, campo);
        else
            dados->addRow(QString::fromUtf8(texto), campo);
    }
    dados->addRow(CheckBox1);
    QFormLayout* transferencia = aba("TabTransferencia", QStringLiteral("Desdobramento de Transferência"));
    transferencia->addRow(CheckBox2);
    const std::pair<const char*, QWidget*> camposTransferencia[] = {{"Ponto de Embarque", edtPontoEmbarque},
        {"Marca", edtMarca}, {"Estabelecimento de Origem", edtEstabelecimentoOrigem},
        {"Remetente", edtRemetente}, {"Embarcador", edtEmbarcador}};
    for (const auto& [texto, campo] : camposTransferencia)
        transferencia->addRow(QString::fromUtf8(texto), campo);
    QFormLayout* observacoes = aba("TabObservacoes", QStringLiteral("Obserações"));
    observacoes->addRow(QStringLiteral("Observação Geral"), edObsGeral);
    observacoes->addRow(QStringLiteral("Observações Corpo"), Memo1);
    observacoes->addRow(QStringLiteral("Menor e Maior Data de Produção e de Validade"), DBMemo1);
    // The button bar spans both columns of row 0; the lists and the tabs share row 1.
    auto* corpo = new QGridLayout(this);
    corpo->addLayout(barra, 0, 0, 1, 2);
    corpo->addLayout(listas, 1, 0);
    corpo->addWidget(abas, 1, 1);
    resize(1100, 680);

    // Handlers.
    OnShow = [this](rtl::TObject* s) { FormShow(s); };
    chkDataEmissao->OnClick = [this](rtl::TObject* s) { chkDataEmissaoClick(s); };
    // Connected after the query is built but before it is opened, so the orders follow the load
    // list from the first show on.
    Q_Romaneio->AfterScroll = [this](data::TDataSet* d) { Q_RomaneioAfterScroll(d); };
    RDprint1->OnNewPage = [this](rtl::TObject* s) { RDprint1NewPage(s); };
    // Both buttons share one method, which tells them apart by the sender.
    B_Visualiza->OnClick = [this](rtl::TObject* s) { Imprime(s); };
    B_Imprime->OnClick = [this](rtl::TObject* s) { Imprime(s); };
    Created();
}

// Closes and reopens the list, so each show reads it again and picks up load lists added in the
// meantime.
void TF_CertificadoInspecao::FormShow(rtl::TObject*)
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa_);
    Q_Romaneio->Open();
    // Called directly, so the orders and defaults are loaded without depending on Open to raise
    // the event. With no load list it just leaves the orders closed.
    Q_RomaneioAfterScroll(Q_Romaneio);
}

// Day 0 stands for an empty issue date, which the picker shows blank. While unticked the picker is
// also disabled, so no date can be typed against the box.
void TF_CertificadoInspecao::chkDataEmissaoClick(rtl::TObject*)
{
    // Ticked again, the date starts at today, as when the window opens.
    const bool marcado = chkDataEmissao->Checked();
    edit_data_emissao->SetDate(marcado ? rtl::Date() : rtl::TDateTime(0));
    edit_data_emissao->SetEnabled(marcado);
}

// Loads the orders of the current load list. It also overwrites the time and the seal, so values
// typed for one load list do not carry over to the next.
void TF_CertificadoInspecao::Q_RomaneioAfterScroll(data::TDataSet*)
{
    // Closed before the empty check, so the orders of an earlier load list do not stay on screen.
    // Imprime sees the closed query and asks for a load list.
    Q_Pedidos->Close();
    if (Q_Romaneio->IsEmpty())
        return;
    // The vehicle was sealed when it left: the load list's time and seal are the defaults.
    AdrockDateTimeEdit3->SetTime(
        rtl::TimeOf(Q_Romaneio->FieldByName(QStringLiteral("DATA_SAIDA"))->AsDateTime()));
    edtNLacre->SetText(Q_Romaneio->FieldByName(QStringLiteral("NUMERO_LACRE"))->AsString());
    // The key goes from field to parameter as a double, which holds whole numbers exactly up to 2
    // to the power of 53.
    Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    Q_Pedidos->Open();
}

// Connected to RDprint1 only, so pages of RDprint2 are not counted. Imprime sets the counter back
// to 0 just before the layout runs.
void TF_CertificadoInspecao::RDprint1NewPage(rtl::TObject*)
{
    // The forms are pre-printed: a new page adds nothing of the host's.
    ++paginasNovas_;
}

// Writes the keys of the chosen orders to CLAUSULA_IN, where Q_SIF reads them. Q_Pedidos must be
// open with rows, which Imprime has checked.
void TF_CertificadoInspecao::EscreveSelecao()
{
    QList<int> linhas = DBGrid2->SelectedRows();
    // No marked row means all orders: with four orders and none marked, rows 0 to 3 are written.
    if (linhas.isEmpty()) {
        for (int i = 0; i < Q_Pedidos->RecordCount(); ++i)
            linhas << i;
    }
    data::TQuery limpa(this);
    limpa.SetDatabaseName(kDataBase);
    // Rows of an earlier run under key 0 must go first, or their orders would be counted in with
    // the new selection.
    limpa.SQL().SetText(QStringLiteral("DELETE FROM VORTA.CLAUSULA_IN WHERE CHAVE = 0"));
    limpa.ExecSQL();
    data::TQuery insere(this);
    insere.SetDatabaseName(kDataBase);
    insere.SQL().SetText(QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"));
    // The loop moves the cursor the grid shares, so the user's place is kept here and restored at
    // the end.
    const int atual = Q_Pedidos->RecNo();
    for (int linha : linhas) {
        // Grid rows count from 0 and records from 1: marked rows 0 and 2 become records 1 and 3.
        Q_Pedidos->SetRecNo(linha + 1);
        insere.ParamByName(QStringLiteral("NUMERO"))
            ->SetAsFloat(Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        insere.ExecSQL();
    }
    // A value of 0 or less is no record to go back to.
    if (atual > 0)
        Q_Pedidos->SetRecNo(atual);
    // The number of orders written, not of marked rows: 2 for rows 0 and 2, and the full count
    // when none was marked.
    QuantidadeDocumentos = int(linhas.size());
}

// Clears the totals and texts a layout shares with this object, as the window stays open and
// values of the previous print would otherwise remain. It must run after Q_Relatorio is opened,
// because the first values come from its first row.
void TF_CertificadoInspecao::PreparaEstado()
{
    DeslocamentoColuna = 0;
    ImprimeDiversos = false;
    DiversosVerificado = false;
    UltimoConsignatario.clear();
    UltimoDestino.clear();
    ConsignatarioAtual.clear();
    DestinoAtual.clear();
    TotalQuantidadeAcumulada = 0;
    TotalPesoAcumulado = 0;
    PrimeiroConsignatario.clear();
    PrimeiroDestino.clear();
    TotalQuantidadePagina = 0;
    TotalPesoPagina = 0;
    // An empty report keeps the blanks and zeros set above.
    if (!Q_Relatorio->IsEmpty()) {
        // Also leaves the cursor on the first row when the layout takes over.
        Q_Relatorio->First();
        PrimeiroConsignatario = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
        PrimeiroDestino = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
        TotalQuantidadePagina = Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsFloat();
        TotalPesoPagina = Q_Relatorio->FieldByName(QStringLiteral("PESO_TOTAL"))->AsFloat();
    }
    // Imprime has already refused a text that gives no number, so 0 is just a fallback here.
    NumeroDocumento = NumeroCertificado(edCertificado->Text()).value_or(0);
    ModeloAlternativo = CheckModeloAlternativo->Checked() ? 1 : 0;
}

// Checks in order the layout, the certificate number, the orders and the export, and returns false
// at the first that fails, before the database or a printer is touched. Otherwise the result is
// that of the job.
bool TF_CertificadoInspecao::Imprime(rtl::TObject* Sender)
{
    vcl::TApplication* app = Application();
    const int modelo = ComboModelo->ItemIndex();
    if (modelo < 0 || modelo >= modelos_.size()) {
        app->MessageDlg(QStringLiteral("Selecione o modelo de impressão."), vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    // Checked before anything is stamped: a number that is no number would stamp the lots with 0.
    if (!NumeroCertificado(edCertificado->Text())) {
        app->MessageDlg(kMensagemNumeroCertificado, vcl::mtWarning, {vcl::mbOK});
        // The box may be unable to take the focus, for instance while another tab is in front.
        if (edCertificado->CanFocus())
            edCertificado->SetFocus();
        return false;
    }
    // The orders are closed when there is no load list, and open without rows when the load list
    // has none; both end here.
    if (!Q_Pedidos->Active() || Q_Pedidos->IsEmpty()) {
        app->MessageDlg(QStringLiteral("Selecione um romaneio com pedidos."), vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    // Kept in a variable because constData points into it and must stay valid during the lookup.
    const QByteArray nome = modelos_.at(modelo).toLatin1();
    // The lookup returns an untyped pointer, so nothing checks the signature: the export must
    // really be a TExportacaoCertificado.
    auto exportacao = reinterpret_cast<kalder2::printing::TExportacaoCertificado>(vincula_(nome.constData()));
    if (!exportacao) {
        app->MessageDlg(QStringLiteral("O modelo \"%1\" não está disponível.").arg(ComboModelo->Text()),
            vcl::mtError, {vcl::mbOK});
        return false;
    }
    // Any sender other than B_Imprime gives a preview, so a call from code with a null sender does
    // not print.
    const TDestinoImpressao destino
        = Sender == B_Imprime ? TDestinoImpressao::Imprimir : TDestinoImpressao::Visualizar;
    TTrabalhoCertificado trabalho(*this, *Q_Relatorio->Database(), fila_);
    // Both printers get the title and both go to the job, since the layout decides which one it
    // uses.
    RDprint1->Titulo = ComboModelo->Text();
    RDprint2->Titulo = ComboModelo->Text();
    // The order of the steps matters: the selection comes before the queries, the report before
    // PreparaEstado, and the export last. The callback uses local variables by reference, so it
    // must not be kept beyond this call.
    return trabalho.Executa({RDprint1, RDprint2}, destino, [&] {
        EscreveSelecao();
        Q_Empresa->Close();
        Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa_);
        Q_Empresa->Open();
        Q_Verifica_Imprime_Dados->Close();
        Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa_);
        Q_Verifica_Imprime_Dados->Open();
        // Only closed here, so that its next Open reads the selection just written and not the
        // previous one.
        Q_SIF->Close();
        Q_Relatorio->Close();
        // The text is set before the parameter, because the parameters come from the statement.
        Q_Relatorio->SQL().SetText(SqlRelatorio(modelos_.at(modelo)));
        Q_Relatorio->ParamByName(QStringLiteral("P_NUMERO_LACRE"))->SetAsString(edtNLacre->Text());
        Q_Relatorio->Open();
        // Wide enough for every cell of the layouts; a layout may set its own.
        RDprint1->SetGeometria({53, 155, rdprint::Seis, rdprint::S17cpp});
        RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
        PreparaEstado();
        paginasNovas_ = 0;
        // The export takes the address of a pointer to the printing base. That base is not the
        // first one of this class, so its address can differ from the form's; the assignment makes
        // the adjustment, which a cast of the pointer's address would skip.
        kalder2::printing::TCertificadoInspecao* janela = this;
        exportacao(&janela);
        // Read only after the export has returned, so it carries what the layout left there.
        return Resultado;
    });
}

} // namespace host
