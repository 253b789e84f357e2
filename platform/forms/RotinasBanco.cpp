/*
 * Runs small one-statement reads for the plug-ins, plus two helpers that need no query of their
 * own. Each read gets a fresh query from the caller's factory, binds its key if it has one, opens
 * it and takes the value out before the query is destroyed on return. Database errors pass through
 * to the caller, while a missing row is answered by each routine in its own way.
 */
#include "forms/RotinasBanco.h"

#include "data/CustomQuery.h"
#include "data/Field.h"
#include "data/Param.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

namespace forms {

vcl::TApplication& AplicacaoDe(const rtl::TComponent* owner)
{
    vcl::TApplication* application = vcl::TApplication::Of(owner);
    if (!application)
        throw rtl::Exception(QStringLiteral("Componente sem aplicação"));
    return *application;
}

QString RetornaUsuario(const TNovaConsulta& nova)
{
    // USER is a reserved word, so the alias keeps its double quotes.
    auto q = nova({QStringLiteral(R"(select user "USER" from dual)")});
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
}

rtl::Variant BuscaValorConfiguracao(const TNovaConsulta& nova, const QString& Campo)
{
    // A column name cannot be bound, so Campo becomes part of the statement; the same name then
    // finds the field in the result.
    auto q = nova({QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM VORTA.CONFIG_VORTA")});
    q->Open();
    if (q->IsEmpty())
        return rtl::Variant::Null();
    return q->FieldByName(Campo)->Value();
}

rtl::Variant RetornaEmpresaAtual(const TNovaConsulta& nova)
{
    auto q = nova({QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual")});
    q->Open();
    return rtl::Variant(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
}

rtl::TDateTime DataHoraServidor(const TNovaConsulta& nova)
{
    auto q = nova({QStringLiteral(R"(SELECT SYSDATE "Data" FROM DUAL)")});
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

bool CategoriaPedidoAtiva(rtl::TComponent* Owner, const TNovaConsulta& nova, double SequencialCategoria)
{
    if (SequencialCategoria == 0)
        return true;
    auto q = nova({QStringLiteral(" Select Ativa "), QStringLiteral("   from vorta_ven.categoria_pedido "),
        QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsFloat(SequencialCategoria);
    q->Open();
    // No row and an inactive category both give false, but with different messages, so the caller
    // need not show one.
    if (q->IsEmpty()) {
        AplicacaoDe(Owner).MessageBox(
            QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), vcl::MB_ICONWARNING);
        return false;
    }
    if (q->FieldByName(QStringLiteral("Ativa"))->AsInteger() == 0) {
        AplicacaoDe(Owner).MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"),
            QStringLiteral("Atenção"), vcl::MB_ICONERROR);
        return false;
    }
    return true;
}

int EntidadeAtiva(const TNovaConsulta& nova, double IdEntidade)
{
    auto q = nova({QStringLiteral(" select ativa "), QStringLiteral("   from vorta_ven.entidade "),
        QStringLiteral("  where id_entidade = :id_entidade ")});
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(IdEntidade);
    q->Open();
    // A missing entity and an inactive one give the same 0, and unlike the category test nothing
    // is shown.
    if (q->IsEmpty())
        return 0;
    return q->FieldByName(QStringLiteral("ativa"))->AsInteger();
}

bool RegistroAlterado(data::TDataSet* Query)
{
    if (!Query || !Query->Active() || Query->IsEmpty())
        return false;
    const data::TDataSetState state = Query->State();
    for (int i = 0; i < Query->FieldCount(); ++i) {
        data::TField* field = Query->Fields(i);
        // Only fields stored in the dataset count; calculated and lookup fields are passed over.
        if (field->FieldKind() != data::fkData)
            continue;
        // Blobs are asked about in every state, so in browse they are the only fields that can
        // make the result true.
        if (field->IsBlob()) {
            if (Query->BlobModified(field))
                return true;
        } else if (state == data::dsEdit) {
            // Compared as text against the value read: 10 changed to 12 and back to 10 is no
            // change.
            if (rtl::VarToStr(field->OldValue()) != rtl::VarToStr(field->Value()))
                return true;
        } else if (state == data::dsInsert) {
            // A new row has no earlier values, so one filled field is enough, even if a default
            // filled it.
            if (!field->IsNull())
                return true;
        }
    }
    return false;
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    // Replacing an empty string would insert Novo around every character, so the text goes back as
    // it came.
    if (Antigo.isEmpty())
        return Texto;
    QString result = Texto;
    return result.replace(Antigo, Novo, Qt::CaseSensitive);
}

} // namespace forms
