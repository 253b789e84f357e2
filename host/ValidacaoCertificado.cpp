#include "host/ValidacaoCertificado.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace host {

namespace {

// numeric(15,3): twelve digits before the point.
constexpr double kLimiteMedida = 1e12;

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
    bool ok = false;
    const double v
        = QLocale::c().toDouble(QString(Texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
    if (!ok || !std::isfinite(v))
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
