/*
 * Reads the order header's columns by name, each helper building on the one before: the raw value,
 * then the empty test, then the number.
 */
#include "orders/CabecalhoPedido.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "rtl/SysUtils.h"

namespace kalder2 {

rtl::Variant ValorCabecalho(data::TDataSet& cabecalho, const QString& nome)
{
    data::TField* f = cabecalho.FindField(nome);
    return f ? f->Value() : rtl::Variant::Null();
}

bool CabecalhoNulo(data::TDataSet& cabecalho, const QString& nome)
{
    const rtl::Variant v = ValorCabecalho(cabecalho, nome);
    return v.IsNull() || v.IsEmpty() || rtl::VarToStr(v).trimmed().isEmpty();
}

double NumeroCabecalho(data::TDataSet& cabecalho, const QString& nome)
{
    // Text that does not parse as a number also gives 0.
    return CabecalhoNulo(cabecalho, nome)
        ? 0.0
        : rtl::StrToFloatDef(rtl::VarToStr(ValorCabecalho(cabecalho, nome)), 0);
}

} // namespace kalder2
