#include "common/U_VORTA7.h"

#include "common/U_Global_Library.h"

#include "data/DataSet.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Param.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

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

vcl::TApplication& ApplicationOf(const rtl::TComponent* owner)
{
    vcl::TApplication* application = vcl::TApplication::Of(owner);
    if (!application)
        throw rtl::Exception(QStringLiteral("Componente sem aplicação"));
    return *application;
}

} // namespace

QString RetornaUsuario(rtl::TComponent* Owner)
{
    auto q = NovaQuery(Owner, {QStringLiteral(R"(select user "USER" from dual)")});
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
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
    auto q = NovaQuery(
        Owner, {QStringLiteral("SELECT ") + Nome(Campo) + QStringLiteral(" FROM VORTA.CONFIG_VORTA")});
    q->Open();
    if (q->IsEmpty())
        return rtl::Variant::Null();
    return q->FieldByName(Campo)->Value();
}

rtl::Variant RetornaEmpresaAtual(rtl::TComponent* Owner)
{
    auto q = NovaQuery(Owner, {QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual")});
    q->Open();
    return rtl::Variant(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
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
    auto q = NovaQuery(Owner, {QStringLiteral(R"(SELECT SYSDATE "Data" FROM DUAL)")});
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

bool RegistroAlterado(data::TFDQuery* Query)
{
    if (!Query || !Query->Active() || Query->IsEmpty())
        return false;
    const data::TDataSetState state = Query->State();
    for (int i = 0; i < Query->FieldCount(); ++i) {
        data::TField* field = Query->Fields(i);
        if (field->FieldKind() != data::fkData)
            continue;
        if (field->IsBlob()) {
            if (Query->BlobModified(field))
                return true;
        } else if (state == data::dsEdit) {
            if (rtl::VarToStr(field->OldValue()) != rtl::VarToStr(field->Value()))
                return true;
        } else if (state == data::dsInsert) {
            if (!field->IsNull())
                return true;
        }
    }
    return false;
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    if (Antigo.isEmpty())
        return Texto;
    QString result = Texto;
    return result.replace(Antigo, Novo, Qt::CaseSensitive);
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
    if (SequencialCategoria == 0)
        return true;
    auto q = NovaQuery(Owner,
        {QStringLiteral(" Select Ativa "), QStringLiteral("   from vorta_ven.categoria_pedido "),
            QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsFloat(SequencialCategoria);
    q->Open();
    if (q->IsEmpty()) {
        ApplicationOf(Owner).MessageBox(
            QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), vcl::MB_ICONWARNING);
        return false;
    }
    if (q->FieldByName(QStringLiteral("Ativa"))->AsInteger() == 0) {
        ApplicationOf(Owner).MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"),
            QStringLiteral("Atenção"), vcl::MB_ICONERROR);
        return false;
    }
    return true;
}

int EntidadeAtiva(rtl::TComponent* Owner, double IdEntidade)
{
    auto q = NovaQuery(Owner,
        {QStringLiteral(" select ativa "), QStringLiteral("   from vorta_ven.entidade "),
            QStringLiteral("  where id_entidade = :id_entidade ")});
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(IdEntidade);
    q->Open();
    if (q->IsEmpty())
        return 0;
    return q->FieldByName(QStringLiteral("ativa"))->AsInteger();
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
