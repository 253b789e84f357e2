#include "common/U_VORTA7.h"

#include "common/U_Global_Library.h"

#include "forms/RotinasBanco.h"

#include "data/DataSet.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Param.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <QSysInfo>
#include <QRegularExpression>

#include <exception>
#include <initializer_list>
#include <memory>

namespace kalder {

namespace {

// A query of its own for one call, on the library's open DBXConnection.
std::unique_ptr<data::TFDQuery> NovaQuery(rtl::TComponent* owner, std::initializer_list<QString> lines)
{
    data::TFDConnection& conexao = ConexaoAberta(owner);
    auto query = std::make_unique<data::TFDQuery>(owner);
    query->SetConnection(&conexao);
    for (const QString& line : lines)
        query->SQL().Add(line);
    return query;
}

// A name the program writes into a statement: a table, a column, a sequence.
const QString& Nome(const QString& nome)
{
    static const QRegularExpression identificador(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$)"));
    if (!identificador.match(nome).hasMatch())
        throw rtl::Exception(QStringLiteral("Nome inválido no comando: \"%1\".").arg(nome));
    return nome;
}

// The shared routines' queries, on the library's open DBXConnection.
forms::TNovaConsulta Consultas(rtl::TComponent* owner)
{
    return [owner](std::initializer_list<QString> linhas) -> std::unique_ptr<data::TCustomQuery> {
        return NovaQuery(owner, linhas);
    };
}

} // namespace

QString RetornaUsuario(rtl::TComponent* Owner)
{
    return forms::RetornaUsuario(Consultas(Owner));
}

rtl::Variant BuscaValor(rtl::TComponent* Owner, const QString& Tabela, const QString& Campo,
    const QString& CampoChave, const rtl::Variant& Chave, const QString& Condicao,
    const QList<TValorCondicao>& Valores)
{
    auto q = NovaQuery(Owner,
        {QStringLiteral("SELECT ") + Nome(Campo) + QStringLiteral(" FROM ") + Nome(Tabela)
            + QStringLiteral(" WHERE ") + Nome(CampoChave) + QStringLiteral(" = :1")});
    if (!Condicao.isEmpty())
        q->SQL().Add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    q->ParamByName(QStringLiteral("1"))->SetValue(Chave);
    for (const TValorCondicao& v : Valores)
        q->ParamByName(v.Nome)->SetValue(v.Valor);
    q->Open();
    if (q->IsEmpty())
        return rtl::Variant::Null();
    data::TField* campo = q->Fields(0);
    return rtl::Variant(campo->IsNull() ? QString() : campo->AsString());
}

rtl::Variant BuscaValorConfiguracao(rtl::TComponent* Owner, const QString& Campo)
{
    return forms::BuscaValorConfiguracao(Consultas(Owner), Nome(Campo));
}

rtl::Variant RetornaEmpresaAtual(rtl::TComponent* Owner)
{
    return forms::RetornaEmpresaAtual(Consultas(Owner));
}

double ProximoSequencial(rtl::TComponent* Owner, const QString& NomeSequence)
{
    const QString nome = NomeSequence.trimmed();
    try {
        auto q = NovaQuery(Owner,
            {QStringLiteral("SELECT ") + Nome(nome) + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        // The user reads the one message; the cause stays for the developer.
        std::throw_with_nested(
            rtl::Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!")));
    }
}

rtl::TDateTime DataHoraServidor(rtl::TComponent* Owner)
{
    return forms::DataHoraServidor(Consultas(Owner));
}

bool RegistroAlterado(data::TFDQuery* Query)
{
    return forms::RegistroAlterado(Query);
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    return forms::SubstituiTexto(Texto, Antigo, Novo);
}

QString NomeEstacao(const QString& clientName, const QString& nomeComputador)
{
    const QString aparado = clientName.trimmed();
    const bool usaComputador = aparado.isEmpty() || aparado == QLatin1String("Console")
        || aparado == QLatin1String("MS Sans Serif") || aparado.size() < 4 || clientName.contains(u'?')
        || clientName.contains(QChar(0x00FF));
    return rtl::AnsiUpperCase(usaComputador ? nomeComputador.left(15) : clientName);
}

QString RetornaNomeEstacao()
{
    return NomeEstacao(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

bool CategoriaPedidoAtiva(rtl::TComponent* Owner, double SequencialCategoria)
{
    return forms::CategoriaPedidoAtiva(Owner, Consultas(Owner), SequencialCategoria);
}

int EntidadeAtiva(rtl::TComponent* Owner, double IdEntidade)
{
    return forms::EntidadeAtiva(Consultas(Owner), IdEntidade);
}

double LayoutAtivo(rtl::TComponent* Owner, double IdLayoutExp)
{
    auto q = NovaQuery(Owner,
        {QStringLiteral("SELECT ativo FROM vorta_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")});
    q->ParamByName(QStringLiteral("id_layout_exp"))->SetAsFloat(IdLayoutExp);
    q->Open();
    if (q->IsEmpty())
        return 0;
    return q->FieldByName(QStringLiteral("ativo"))->AsFloat();
}

} // namespace kalder
