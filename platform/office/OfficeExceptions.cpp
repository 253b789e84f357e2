/*
 * Builds the Portuguese message of each error and keeps its parts for callers that want them
 * separately. The base class is initialised first, so the message reads the strings before the
 * members move them away.
 */
#include "office/OfficeExceptions.h"

#include <utility>

namespace office {

// With both limits exceeded only the rows are reported. The column message is the fallback, chosen
// without testing the columns, so throw this only when a limit is really exceeded.
ESheetTooLarge::ESheetTooLarge(
    QString sheetName, int rows, int columns, int maxRows, int maxColumns, QString formatName)
    : EOfficeError(rows > maxRows
            ? QStringLiteral(
                "A planilha \"%1\" tem %2 linhas; o formato %3 aceita no máximo %4 linhas por planilha.")
                  .arg(sheetName)
                  .arg(rows)
                  .arg(formatName)
                  .arg(maxRows)
            : QStringLiteral(
                "A planilha \"%1\" tem %2 colunas; o formato %3 aceita no máximo %4 colunas por planilha.")
                  .arg(sheetName)
                  .arg(columns)
                  .arg(formatName)
                  .arg(maxColumns))
    , sheetName_(std::move(sheetName))
    , rows_(rows)
    , columns_(columns)
    , maxRows_(maxRows)
    , maxColumns_(maxColumns)
{ }

// The two-argument arg fills both places in one pass, so a "%2" inside a file name stays as text.
EFileWriteError::EFileWriteError(QString fileName, QString cause)
    : EOfficeError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, cause))
    , fileName_(std::move(fileName))
    , cause_(std::move(cause))
{ }

EOpenFileError::EOpenFileError(QString fileName, QString cause)
    : EOfficeError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, cause))
    , fileName_(std::move(fileName))
    , cause_(std::move(cause))
{ }

} // namespace office
