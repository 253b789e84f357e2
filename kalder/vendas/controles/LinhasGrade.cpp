#include "vendas/controles/LinhasGrade.h"

#include "rtl/Component.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxStyle.h"

namespace kalder {

vcl::TcxStyle* EstiloGrade(rtl::TComponent* dono, const QString& nome, vcl::TColor cor, vcl::TColor texto)
{
    // Another tab's grid may have made it already.
    if (auto* s = dynamic_cast<vcl::TcxStyle*>(dono->FindComponent(nome)))
        return s;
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

int ValorConfirmadoLinha(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha)
{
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
    return ok && d == double(qint64(d)) ? int(d) : 0;
}

} // namespace kalder
