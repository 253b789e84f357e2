/*
 * Builds and configures the data rows of vertical grids and gives their rules a few shared steps.
 * A row is created by NovaLinhaGrade and then handed to EditorLinha, which sets the editor
 * properties class for its kind. When a rule runs, ValorConfirmadoLinha posts what is being edited
 * and reads it as an integer, and HabilitaLinhaDependente switches a dependent row on or off with
 * styles such as those EstiloGrade shares by name.
 */
#include "vendas/controles/LinhasGrade.h"

#include "rtl/Component.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxStyle.h"

namespace kalder {

namespace {

const int kF3 = 114;

} // namespace

// Caption keeps the caller's pointer, not a copy, so the text must outlive the option, as a string
// literal does; the value is copied into a QString.
TOpcaoLinha::TOpcaoLinha(const char* caption, const char* valor)
    : Caption(caption)
    , Valor(QString::fromUtf8(valor))
{ }

// A literal 0 picks this overload, since int is an exact match and a null pointer needs a
// conversion.
TOpcaoLinha::TOpcaoLinha(const char* caption, int valor)
    : Caption(caption)
    , Valor(valor)
{ }

vcl::TcxStyle* EstiloGrade(rtl::TComponent* dono, const QString& nome, vcl::TColor cor, vcl::TColor texto)
{
    // Another tab's grid may have made it already.
    if (auto* s = dynamic_cast<vcl::TcxStyle*>(dono->FindComponent(nome)))
        return s;
    // Reached when `dono` has no style of that name. On later calls the found style is returned as
    // it is and `cor` and `texto` are ignored, so a different look needs a different name.
    auto* s = rtl::Novo<vcl::TcxStyle>(dono, nome);
    s->Color = cor;
    s->TextColor = texto;
    return s;
}

void EditorOpcoesLinha(vcl::TcxDBEditorRow* linha, const std::vector<TOpcaoLinha>& opcoes)
{
    auto* r = linha->SetEditPropertiesClass<vcl::TcxRadioGroupProperties>();
    for (const TOpcaoLinha& o : opcoes)
        r->Add(QString::fromUtf8(o.Caption), o.Valor);
    // As many columns as options puts them on one line: three options give three columns.
    r->Columns = int(opcoes.size());
}

void EditorSimNaoLinha(vcl::TcxDBEditorRow* linha)
{
    auto* t = linha->SetEditPropertiesClass<vcl::TcxToggleSwitchProperties>();
    t->ValueChecked = 1;
    t->ValueUnchecked = 0;
    t->OnText = QStringLiteral("Sim");
    t->OffText = QStringLiteral("Não");
}

vcl::TcxDBEditorRow* NovaLinhaGrade(vcl::TcxDBVerticalGrid* grade, vcl::TcxCustomRow* pai,
    const QString& nome, const char* campo, const char* caption)
{
    auto* linha = grade->AddChild<vcl::TcxDBEditorRow>(pai);
    linha->SetName(nome);
    if (campo)
        linha->SetFieldName(QLatin1String(campo));
    linha->SetCaption(QString::fromUtf8(caption));
    return linha;
}

vcl::TcxCustomEditProperties* EditorLinha(vcl::TcxDBEditorRow* linha, TEditorLinha editor,
    const std::vector<TOpcaoLinha>& opcoes, const TListaCombo& lista)
{
    // The two helpers return nothing, so their cases read the properties back from the row; the
    // others return the pointer they have just set up.
    switch (editor) {
    case TEditorLinha::Radio:
        EditorOpcoesLinha(linha, opcoes);
        return linha->EditProperties();
    case TEditorLinha::Alterna:
        EditorSimNaoLinha(linha);
        return linha->EditProperties();
    case TEditorLinha::Numero: {
        auto* s = linha->SetEditPropertiesClass<vcl::TcxSpinEditProperties>();
        s->SpinButtonsVisible = false;
        s->MinValue = 0;
        return s;
    }
    case TEditorLinha::Inteiro: {
        auto* s = linha->SetEditPropertiesClass<vcl::TcxSpinEditProperties>();
        s->ValueType = vcl::vtInt;
        return s;
    }
    case TEditorLinha::Decimal: {
        auto* m = linha->SetEditPropertiesClass<vcl::TcxCurrencyEditProperties>();
        m->DisplayFormat = QStringLiteral(",0.00");
        return m;
    }
    case TEditorLinha::Moeda: {
        auto* m = linha->SetEditPropertiesClass<vcl::TcxCurrencyEditProperties>();
        m->MinValue = 0;
        m->DisplayFormat = QStringLiteral("0.00; ,0.00");
        return m;
    }
    case TEditorLinha::Texto:
        return linha->SetEditPropertiesClass<vcl::TcxTextEditProperties>();
    case TEditorLinha::Data:
        return linha->SetEditPropertiesClass<vcl::TcxDateEditProperties>();
    case TEditorLinha::Hora:
        return linha->SetEditPropertiesClass<vcl::TcxTimeEditProperties>();
    case TEditorLinha::Lista: {
        // The items are the captions alone, so an option's Valor plays no part in this kind,
        // unlike Radio.
        auto* c = linha->SetEditPropertiesClass<vcl::TcxComboBoxProperties>();
        for (const TOpcaoLinha& o : opcoes)
            c->Items << QString::fromUtf8(o.Caption);
        c->DropDownListStyle = vcl::lsFixedList;
        return c;
    }
    case TEditorLinha::Combo: {
        auto* c = linha->SetEditPropertiesClass<vcl::TcxLookupComboBoxProperties>();
        c->SetListSource(lista.Fonte);
        c->KeyFieldNames = lista.Chave;
        c->ListFieldNames = QStringLiteral("Descrição;Código");
        c->ListColumnCaptions = {QStringLiteral("Descrição"), QStringLiteral("Código")};
        return c;
    }
    case TEditorLinha::Pesquisa: {
        auto* b = linha->SetEditPropertiesClass<vcl::TcxButtonEditProperties>();
        b->ClickKey = kF3;
        return b;
    }
    case TEditorLinha::Botao:
        // Without a column it takes no typing; left not read-only, its
        // button works.
        return linha->SetEditPropertiesClass<vcl::TcxButtonEditProperties>();
    }
    return linha->EditProperties();
}

int ValorConfirmadoLinha(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha)
{
    // Posting comes first because the value is then read from the row: without it a rule run
    // during editing could see the value from before the change.
    grade->PostEditingData();
    return ValorInteiroLinha(linha->Value());
}

void HabilitaLinhaDependente(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha, bool ligado,
    vcl::TcxStyle* conteudo, vcl::TcxStyle* cabecalho, vcl::TcxStyle* cinza, bool soEdicao)
{
    linha->Options.Editing = ligado;
    if (!soEdicao)
        linha->EditProperties()->ReadOnly = !ligado;
    linha->Styles.Content = ligado ? conteudo : cinza;
    linha->Styles.Header = ligado ? cabecalho : cinza;
    grade->RowsChanged();
}

int ValorInteiroLinha(const rtl::Variant& valor)
{
    if (valor.IsNull() || valor.IsEmpty())
        return 0;
    bool ok = false;
    const QString texto = rtl::VarToStr(valor).trimmed();
    const int inteiro = texto.toInt(&ok);
    if (ok)
        return inteiro;
    // A number stored as 1.0 is still the integer 1.
    const double d = texto.toDouble(&ok);
    // Worked values: "7" is caught by toInt above; "1.0" fails there, parses as 1.0, equals its
    // whole part and gives 1; "2.5" differs from 2 and gives 0; "abc" does not parse and gives 0.
    return ok && d == double(qint64(d)) ? int(d) : 0;
}

} // namespace kalder
