/*
 * Configures a lookup window and leaves the search itself to TPesquisaGlobalBase. The constructor
 * hands the base a function that creates the query and the settings from configuracao, then keeps
 * typed pointers to the query and the search button. Open forwards its arguments, adding an empty
 * string before the parameters.
 */
#include "forms/C_PesquisaGlobal2.h"

#include "data/Query.h"

namespace forms {

namespace {

TPesquisaGlobalBase::TConfiguracao configuracao()
{
    TPesquisaGlobalBase::TConfiguracao c;
    c.Operadores = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>")};
    c.NomeBotaoPesquisa = QStringLiteral("B_Pesquisa");
    c.CaptionBotaoPesquisa = QStringLiteral("&Pesquisar");
    c.TrataRowid = false;
    c.EscolheUnico = false;
    c.FocoSempreNaPesquisa = true;
    return c;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(rtl::TComponent* owner)
    : TPesquisaGlobalBase(
        owner,
        [](rtl::TComponent* janela) {
            auto* q = rtl::Novo<data::TQuery>(janela, QStringLiteral("Query"));
            q->SetDatabaseName(QStringLiteral("Data_Base"));
            return q;
        },
        configuracao())
{
    // The static_cast checks nothing: it relies on the function above creating a data::TQuery, so
    // the two types must change together.
    Query = static_cast<data::TQuery*>(Consulta());
    B_Pesquisa = B_Localiza;
    SetName(QStringLiteral("F_PesquisaGlobal2"));
    Created();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

rtl::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, pgStyle Style, const TParametrosPesquisa& Parametros)
{
    return TPesquisaGlobalBase::Open(
        SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), Parametros);
}

} // namespace forms
