/*
 * Builds a certificate window whose components carry the names and start values the extended
 * layout tests rely on. Small helpers create each component under an owner, name it and give it
 * its text or database name, and the constructor keeps the pointers in public members. No query is
 * opened here, so the constructor needs no database connection of its own.
 */
#include "JanelaDupla.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"
#include "vcl/RadioGroup.h"

namespace certtest {

namespace {

// Dono is passed on as the owner and nothing here deletes the component. Nome is read as Latin-1,
// while display texts are decoded as UTF-8.
template <class T> T* Cria(rtl::TComponent* Dono, const char* Nome)
{
    auto* c = new T(Dono);
    c->SetName(QLatin1String(Nome));
    return c;
}

data::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome)
{
    auto* q = Cria<data::TQuery>(Dono, Nome);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    return q;
}

vcl::TEdit* Edit(rtl::TComponent* Dono, const char* Nome, const char* Texto = "")
{
    auto* e = Cria<vcl::TEdit>(Dono, Nome);
    e->SetText(QString::fromUtf8(Texto));
    return e;
}

} // namespace

// TForm is the first base, so the component handed to TCertificadoInspecao is already constructed.
JanelaDupla::JanelaDupla(rtl::TComponent* owner)
    : vcl::TForm(owner)
    , kalder2::printing::TCertificadoInspecao(static_cast<rtl::TComponent&>(*this))
{
    SetName(QStringLiteral("F_CertificadoInspecao"));
    Q_Relatorio = Consulta(this, "Q_Relatorio");
    Q_Empresa = Consulta(this, "Q_Empresa");
    Q_Verifica_Imprime_Dados = Consulta(this, "Q_Verifica_Imprime_Dados");
    RDprint1 = Cria<rdprint::TRDprint>(this, "RDprint1");
    AdrockRadioGroup1 = Cria<vcl::TRadioGroup>(this, "AdrockRadioGroup1");
    AdrockRadioGroup1->SetCaption(QStringLiteral("Documentos"));
    for (const char* item : {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"})
        AdrockRadioGroup1->Items()->Add(QString::fromUtf8(item));
    // Items count from 0, so 1 selects "Certificado Sanitário".
    AdrockRadioGroup1->SetItemIndex(1);
    edSerie = Edit(this, "edSerie", "A1");
    edGrau1 = Edit(this, "edGrau1", "0");
    edGrau2 = Edit(this, "edGrau2", "GRAUS");
    edVias = Edit(this, "edVias", "0");
    edit_notas = Edit(this, "edit_notas");
    edit_consignatario = Edit(this, "edit_consignatario");
    edit_destino = Edit(this, "edit_destino");
    edit_embarcador = Edit(this, "edit_embarcador");
    edit_remetente = Edit(this, "edit_remetente");
    edit_data_emissao = Cria<vcl::TDateTimePicker>(this, "edit_data_emissao");
    // A fixed zero instead of today's date; a test that checks the printed date sets its own.
    edit_data_emissao->SetDate(0);
    AdrockDateTimeEdit3 = Cria<vcl::TDateTimePicker>(this, "AdrockDateTimeEdit3");
    AdrockDateTimeEdit3->SetKind(vcl::dtkTime);
    AdrockDateTimeEdit3->SetTime(0);
    EdtSIF = Edit(this, "EdtSIF");
    CheckBox2 = Cria<vcl::TCheckBox>(this, "CheckBox2");
    CheckBox2->SetCaption(QStringLiteral("Com Desdobramento de Transferência"));
    // The T_ markers differ from the texts the footer test expects: a print showing <T_MARCA>
    // instead of <MARCA> took its brand from this edit.
    edtPontoEmbarque = Edit(this, "edtPontoEmbarque", "<T_EMBARQUE>");
    edtRemetente = Edit(this, "edtRemetente", "<T_REMETENTE>");
    edtMarca = Edit(this, "edtMarca", "<T_MARCA>");
    edtEstabelecimentoOrigem = Edit(this, "edtEstabelecimentoOrigem", "<T_ORIGEM>");
    edtEmbarcador = Edit(this, "edtEmbarcador", "<T_EMBARCADOR>");
    Memo1 = Cria<vcl::TMemo>(this, "Memo1");
    // Comes last, when every member points to a component.
    Created();
}

} // namespace certtest
