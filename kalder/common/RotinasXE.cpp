/*
 * Converts typed text to numbers without raising, falling back to a given or zero value.
 */
#include "common/RotinasXE.h"

#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

namespace kalder {

double TextoParaNumero(const QString& Texto, double Padrao)
{
    const rtl::TFormatSettings& formato = rtl::ActiveFormatSettings();
    QString texto = Texto;
    // With equal separators, removing one would also drop the decimal mark. In Brazil "1.500,25"
    // becomes "1500,25".
    if (formato.ThousandSeparator != formato.DecimalSeparator)
        texto.remove(formato.ThousandSeparator);
    double valor = 0;
    return rtl::TryStrToFloat(texto, valor, formato) ? valor : Padrao;
}

double HoraParaFracaoDia(const QString& Hora)
{
    int horas = 0;
    int minutos = 0;
    if (!rtl::TryStrToInt(Hora.mid(0, 2), horas) || !rtl::TryStrToInt(Hora.mid(3, 2), minutos))
        return 0;
    // "06:30" gives 30/1440 + 6/24, about 0.2708.
    return minutos / 24.0 / 60.0 + horas / 24.0;
}

} // namespace kalder
