#include "host/ValidacaoCertificado.h"

#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace host {

namespace {

// numeric(15,3): twelve digits before the point.
constexpr double kLimiteMedida = 1e12;

bool Algarismos(const QString& t, qsizetype minimo, qsizetype maximo)
{
    if (t.size() < minimo || t.size() > maximo)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A number as the workstation writes it: its decimal separator, and its
// thousands mark only between groups of three digits of the whole part
// ("1.500" is one thousand five hundred in Brazil, "12.5" is no number).
bool LeNumero(const QString& Texto, double& Valor)
{
    const rtl::TFormatSettings& formato = rtl::ActiveFormatSettings();
    QString t = Texto.trimmed();
    const QChar milhar = formato.ThousandSeparator;
    if (milhar != formato.DecimalSeparator && t.contains(milhar)) {
        const qsizetype decimal = t.indexOf(formato.DecimalSeparator);
        QString inteira = t.left(decimal < 0 ? t.size() : decimal);
        if (decimal >= 0 && t.indexOf(milhar, decimal) >= 0)
            return false;
        if (inteira.startsWith(QLatin1Char('-')) || inteira.startsWith(QLatin1Char('+')))
            inteira.remove(0, 1);
        const QStringList grupos = inteira.split(milhar);
        if (!Algarismos(grupos.first(), 1, 3))
            return false;
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (!Algarismos(grupos.at(i), 3, 3))
                return false;
        t.remove(milhar);
    }
    return rtl::TryStrToFloat(t, Valor, formato);
}

} // namespace

const QString kMensagemNumeroCertificado = QStringLiteral(
    "Número do certificado inválido. Informe só algarismos, um número inteiro de 1 a 2147483647.");

std::optional<int> NumeroCertificado(const QString& Texto)
{
    const QString t = Texto.trimmed();
    // Ten digits at most before converting, so a long text never overflows the conversion.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

TMedidaItem MedidaItemAvulso(const QString& Texto, double& Valor)
{
    double v = 0;
    if (!LeNumero(Texto, v) || !std::isfinite(v))
        return TMedidaItem::NaoNumero;
    const double arredondado = std::round(v * 1000) / 1000;
    if (!(arredondado > 0) || !(arredondado < kLimiteMedida))
        return TMedidaItem::ForaDaFaixa;
    Valor = v;
    return TMedidaItem::Valida;
}

QString MensagemMedidaItem(TMedidaItem Medida, const QString& Nome)
{
    if (Medida == TMedidaItem::NaoNumero)
        return QStringLiteral("Informe o peso e o volume do item.");
    return QStringLiteral("O %1 do item deve ser maior que zero e menor que 1.000.000.000.000.").arg(Nome);
}

} // namespace host
