/*
 * Builds the window for certificates that belong to no load list: the user types the items and
 * texts by hand and prints one of two layouts. The items live in a database table, not in the
 * window; adding or clearing them changes the table and then reopens the one query that the grid
 * and the layout share. Printing looks up the export by name and passes a job a callback that
 * reopens the queries and calls the export on this object.
 */
#include "host/U_CertificadoInspecaoAvulsa.h"

#include "host/ImpressaoCertificado.h"
#include "host/ValidacaoCertificado.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace host {

namespace {

// Shared by the form's queries and the temporary statements, so an item is inserted and read back
// under the same database name.
const QString kDataBase = QStringLiteral("Data_Base");

// The stand-alone exports, as the layout list offers them.
const char* const kModelos[]
    = {"ex_impressao_guia_transito_avulso_galdeco", "ex_impressao_certificado_sanitario_avulso_galdeco"};

// The items' columns with the captions a dispatcher reads.
const std::pair<const char*, const char*> kColunasItens[] = {{"CODIGO_PRODUTO", "Produto"},
    {"DESCRICAO", "Descrição"}, {"PESO", "Peso (kg)"}, {"VOLUME", "Volume"}, {"NATUREZA", "Natureza"}};

// T needs a constructor that takes the owner; the name must be plain ASCII, as it is read as
// Latin-1.
template <class T> T* Cria(rtl::TComponent* Dono, const char* Nome)
{
    auto* c = new T(Dono);
    c->SetName(QLatin1String(Nome));
    return c;
}

// Without a third argument the box starts empty.
vcl::TEdit* Edit(rtl::TComponent* Dono, const char* Nome, const QString& Texto = QString())
{
    auto* e = Cria<vcl::TEdit>(Dono, Nome);
    e->SetText(Texto);
    return e;
}

} // namespace

// Start values are set before any handler is connected, so building the window runs no query. The
// queue is held by reference and must live longer than the window.
TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(
    rtl::TComponent* owner, int CodigoEmpresa, TVinculaExportacao Vincula, rdprint::TFilaImpressao& Fila)
    : vcl::TForm(owner)
    , kalder2::printing::TCertificadoInspecaoAvulsa(static_cast<rtl::TComponent&>(*this))
    , codigoEmpresa_(CodigoEmpresa)
    , vincula_(std::move(Vincula))
    , fila_(Fila)
{
    SetName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    SetCaption(QStringLiteral("Certificado Inspeção Avulsa"));

    Edit1 = Edit(this, "Edit1");
    Edit2 = Edit(this, "Edit2");
    // A prefix for the user to complete, since the whole text of the box belongs to the document.
    Edit3 = Edit(this, "Edit3", QStringLiteral("PLACA: "));
    Edit4 = Edit(this, "Edit4");
    Edit5 = Edit(this, "Edit5", QStringLiteral("00:00:00"));
    Edit6 = Edit(this, "Edit6");
    Edit7 = Edit(this, "Edit7", QStringLiteral("03"));
    Q_Certificado_Avulsa = Cria<data::TQuery>(this, "Q_Certificado_Avulsa");
    Q_Certificado_Avulsa->SetDatabaseName(kDataBase);
    // The description is taken from the composition, else the certificate text, else the billing
    // text; the LEFT JOIN keeps products without a composition. Weight and volume are part of the
    // grouping, so sums run over equal items only: two entries of 10 kg with the same product,
    // volume and nature give one row with peso 10 and peso_total 20, while 10 kg and 12 kg give
    // two rows.
    Q_Certificado_Avulsa->SQL().SetText(QStringLiteral(
        "select t.sequencial_produto,\n"
        "       p.codigo_produto,\n"
        "       decode(c.descricao,null,nvl(p.descricao_certificado,p.descricao_faturamento), c.descricao) "
        "descricao,\n"
        "       t.peso,\n"
        "       t.volume,\n"
        "       t.natureza,\n"
        "       sum(t.peso) peso_total,\n"
        "       sum(t.volume) volume_total\n"
        "  from vorta_ven.temp_certificado_avulsa t\n"
        "  join vorta_ven.produto p on p.sequencial_produto = t.sequencial_produto\n"
        "  left join vorta_ven.composicao_certificado c on c.sequencial_produto = p.sequencial_produto\n"
        " group by t.sequencial_produto,\n"
        "       p.codigo_produto,\n"
        "       decode(c.descricao,null,nvl(p.descricao_certificado,p.descricao_faturamento), c.descricao),\n"
        "       t.peso,\n"
        "       t.volume,\n"
        "       t.natureza"));
    RDprint1 = Cria<rdprint::TRDprint>(this, "RDprint1");
    RDprint1->Modelo = rdprint::Epson;
    RDprint1->SetGeometria({44, 136, rdprint::Seis, rdprint::S17cpp});
    Edit9 = Edit(this, "Edit9", QStringLiteral("1"));
    Edit8 = Edit(this, "Edit8");
    Q_Empresa = Cria<data::TQuery>(this, "Q_Empresa");
    Q_Empresa->SetDatabaseName(kDataBase);
    Q_Empresa->SQL().SetText(
        QStringLiteral("SELECT CODIGO_EMPRESA, CIDADE||' - '||UF DESCRICAO_CIDADE\n"
                       "  FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Edit10 = Edit(this, "Edit10", QStringLiteral("0"));
    Edit11 = Edit(this, "Edit11", QStringLiteral("GRAUS"));
    Edit12 = Edit(this, "Edit12");
    Edit13 = Edit(this, "Edit13");
    Edit14 = Edit(this, "Edit14");
    Edit15 = Edit(this, "Edit15");
    Memo1 = Cria<vcl::TMemo>(this, "Memo1");
    DS_Certificado_Avulsa = Cria<data::TDataSource>(this, "DS_Certificado_Avulsa");
    DS_Certificado_Avulsa->SetDataSet(Q_Certificado_Avulsa);
    DBGrid1 = Cria<vcl::TDBGrid>(this, "DBGrid1");
    DBGrid1->SetDataSource(DS_Certificado_Avulsa);
    // The names are in capitals although the statement is in small letters, because Oracle returns
    // unquoted names in capitals.
    for (const auto& [campo, titulo] : kColunasItens) {
        vcl::TColumn* coluna = DBGrid1->Columns()->Add();
        coluna->SetFieldName(QLatin1String(campo));
        coluna->Title()->SetCaption(QString::fromUtf8(titulo));
    }
    edProduto = Edit(this, "edProduto");
    edPeso = Edit(this, "edPeso");
    edVolume = Edit(this, "edVolume");
    edNatureza = Edit(this, "edNatureza", QStringLiteral("CAIXAS"));
    B_Adiciona = Cria<vcl::TButton>(this, "B_Adiciona");
    B_Adiciona->SetCaption(QStringLiteral("&Adicionar"));
    B_LimpaItens = Cria<vcl::TButton>(this, "B_LimpaItens");
    B_LimpaItens->SetCaption(QStringLiteral("&Limpar Itens"));
    ComboModelo = Cria<vcl::TComboBox>(this, "ComboModelo");
    ComboModelo->SetStyle(vcl::csDropDownList);
    // The outer loop sets the order of the list and the inner one only finds the title. Imprime
    // uses the item's position as an index into kModelos, so each name there needs exactly one
    // entry in Exportacoes; a missing or double one would shift the positions after it.
    for (const char* nome : kModelos) {
        for (const auto& entrada : kalder2::printing::Exportacoes) {
            // Compares the characters; == on two char pointers would compare addresses.
            if (qstrcmp(entrada.Exportacao, nome) == 0)
                ComboModelo->Items()->Add(QString::fromUtf8(entrada.Titulo));
        }
    }
    ComboModelo->SetItemIndex(0);
    B_Visualiza = Cria<vcl::TButton>(this, "B_Visualiza");
    B_Visualiza->SetCaption(QStringLiteral("&Visualiza"));
    B_Imprime = Cria<vcl::TButton>(this, "B_Imprime");
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));

    // Layout: the items on top (each entry box under its label), the
    // document's texts below in two columns, so the window fits 1366 x 768.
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
    auto* item = new QGridLayout;
    const std::pair<const char*, QWidget*> entradas[] = {{"Produto (código)", edProduto},
        {"Peso (kg)", edPeso}, {"Volume", edVolume}, {"Natureza", edNatureza}};
    // Labels go in row 0 and boxes in row 1. After the four boxes it is 4, so the two buttons land
    // in columns 4 and 5, level with the boxes.
    int coluna = 0;
    for (const auto& [texto, campo] : entradas) {
        item->addWidget(rotulo(QString::fromUtf8(texto)), 0, coluna);
        item->addWidget(campo, 1, coluna++);
    }
    item->addWidget(B_Adiciona, 1, coluna++);
    item->addWidget(B_LimpaItens, 1, coluna);
    auto* textos = new QGridLayout;
    const std::pair<const char*, QWidget*> campos[]
        = {{"Marca ou Letreiro:", Edit1}, {"Consignatário:", Edit2}, {"Meio de Transporte:", Edit3},
            {"Destino:", Edit4}, {"Hora de Lacração do veículo:", Edit5}, {"Nº do Lacre:", Edit6},
            {"Quantidade de via(s):", Edit7}, {"Nota Fiscal Nº ", Edit8}, {"Série", Edit9}, {"Graus", Edit10},
            {"", Edit11}, {"Ponto de Embarque:", Edit12}, {"Remetente:", Edit13},
            {"Estabelecimento de Origem:", Edit14}, {"Embarcador:", Edit15}};
    // Fields fill two pairs of columns from left to right: for n = 3 the row is 3 / 2 = 1, the
    // label is in column 2 and the box in column 3.
    int n = 0;
    for (const auto& [texto, campo] : campos) {
        textos->addWidget(rotulo(QString::fromUtf8(texto)), n / 2, (n % 2) * 2);
        textos->addWidget(campo, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    // Rounds up to the first free row. With 15 fields the last one is in row 7, and (15 + 1) / 2
    // gives row 8; the memo spans the remaining three columns.
    textos->addWidget(rotulo(QStringLiteral("Observação")), (n + 1) / 2, 0);
    textos->addWidget(Memo1, (n + 1) / 2, 1, 1, 3);
    // The limit leaves the spare height to the item grid, which has the stretch factor.
    Memo1->Widget()->setMaximumHeight(90);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addLayout(item);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(textos);
    resize(1000, 680);

    OnShow = [this](rtl::TObject* s) { FormShow(s); };
    B_Adiciona->OnClick = [this](rtl::TObject* s) { B_AdicionaClick(s); };
    B_LimpaItens->OnClick = [this](rtl::TObject* s) { B_LimpaItensClick(s); };
    // One method serves both buttons and decides by the sender between preview and print.
    B_Visualiza->OnClick = [this](rtl::TObject* s) { Imprime(s); };
    B_Imprime->OnClick = [this](rtl::TObject* s) { Imprime(s); };
    Created();
}

void TF_CertificadoInspecaoAvulsa::FormShow(rtl::TObject*)
{
    AbreItens();
}

// An open query does not show later changes to the table, so this runs after each insert and
// delete, on show and at the start of a print.
void TF_CertificadoInspecaoAvulsa::AbreItens()
{
    Q_Certificado_Avulsa->Close();
    Q_Certificado_Avulsa->Open();
}

// Checks weight, volume and product in that order and writes only when all three pass, so a
// refused entry leaves the table as it was. The boxes keep their text either way.
void TF_CertificadoInspecaoAvulsa::B_AdicionaClick(rtl::TObject*)
{
    vcl::TApplication* app = Application();
    double peso = 0;
    double volume = 0;
    // Each value is checked here: the database's own overflow text never reaches the user.
    const std::pair<vcl::TEdit*, double*> medidas[] = {{edPeso, &peso}, {edVolume, &volume}};
    for (const auto& [campo, valor] : medidas) {
        const TMedidaItem medida = MedidaItemAvulso(campo->Text(), *valor);
        if (medida != TMedidaItem::Valida) {
            // The same message serves both measures; comparing the box picks the word to put in
            // it.
            app->MessageDlg(MensagemMedidaItem(
                                medida, campo == edPeso ? QStringLiteral("peso") : QStringLiteral("volume")),
                vcl::mtWarning, {vcl::mbOK});
            if (campo->CanFocus())
                campo->SetFocus();
            // Stops at the first bad value, so the user gets one message at a time with the focus
            // on the box it concerns.
            return;
        }
    }
    // The user types the product's code, but the items table stores SEQUENCIAL_PRODUTO, so the key
    // is looked up first. Spaces around the code are dropped.
    data::TQuery produto(this);
    produto.SetDatabaseName(kDataBase);
    produto.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_PRODUTO FROM VORTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    produto.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(edProduto->Text().trimmed());
    produto.Open();
    if (produto.IsEmpty()) {
        app->MessageDlg(QStringLiteral("Produto não encontrado."), vcl::mtWarning, {vcl::mbOK});
        return;
    }
    // The numbers go in as parameters and not as text, so the decimal sign of the user's language
    // plays no part in the statement.
    data::TQuery insere(this);
    insere.SetDatabaseName(kDataBase);
    insere.SQL().SetText(
        QStringLiteral("INSERT INTO VORTA_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, "
                       "VOLUME, NATUREZA) VALUES (:SEQUENCIAL_PRODUTO, :PESO, :VOLUME, :NATUREZA)"));
    insere.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->SetAsFloat(produto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    insere.ParamByName(QStringLiteral("PESO"))->SetAsFloat(peso);
    insere.ParamByName(QStringLiteral("VOLUME"))->SetAsFloat(volume);
    insere.ParamByName(QStringLiteral("NATUREZA"))->SetAsString(edNatureza->Text());
    insere.ExecSQL();
    AbreItens();
}

// Empties the whole table, not only the row current in the grid.
void TF_CertificadoInspecaoAvulsa::B_LimpaItensClick(rtl::TObject*)
{
    data::TQuery limpa(this);
    limpa.SetDatabaseName(kDataBase);
    limpa.SQL().SetText(QStringLiteral("DELETE FROM VORTA_VEN.TEMP_CERTIFICADO_AVULSA"));
    limpa.ExecSQL();
    AbreItens();
}

// Returns false when no layout is selected or its export is not found; otherwise returns the
// result of the job.
bool TF_CertificadoInspecaoAvulsa::Imprime(rtl::TObject* Sender)
{
    const int modelo = ComboModelo->ItemIndex();
    // Guards the array access below; -1 means no item is selected.
    if (modelo < 0 || modelo >= int(std::size(kModelos)))
        return false;
    // The cast is not checked, so the export must have the signature of
    // TExportacaoCertificadoAvulsa, which differs from that of the load-list window.
    auto exportacao
        = reinterpret_cast<kalder2::printing::TExportacaoCertificadoAvulsa>(vincula_(kModelos[modelo]));
    if (!exportacao) {
        Application()->MessageDlg(
            QStringLiteral("O modelo \"%1\" não está disponível.").arg(ComboModelo->Text()), vcl::mtError,
            {vcl::mbOK});
        return false;
    }
    const TDestinoImpressao destino
        = Sender == B_Imprime ? TDestinoImpressao::Imprimir : TDestinoImpressao::Visualizar;
    TTrabalhoCertificado trabalho(*this, *Q_Certificado_Avulsa->Database(), fila_);
    RDprint1->Titulo = ComboModelo->Text();
    // The items are read again first, so the layout gets the table's present content and not what
    // the grid last showed. The export comes last, once both queries are open and the geometry is
    // set.
    return trabalho.Executa({RDprint1}, destino, [&] {
        AbreItens();
        Q_Empresa->Close();
        Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa_);
        Q_Empresa->Open();
        // Set on each run, so a geometry changed during the previous one does not carry over.
        RDprint1->SetGeometria({44, 136, rdprint::Seis, rdprint::S17cpp});
        // The export expects the address of a pointer to the printing base, so the conversion from
        // the form must happen in a variable of that type.
        kalder2::printing::TCertificadoInspecaoAvulsa* janela = this;
        exportacao(&janela);
        return Resultado;
    });
}

} // namespace host
