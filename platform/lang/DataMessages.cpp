/*
 * Gives the user-facing text of each data-layer message in Portuguese, Spanish or English.
 * DataMessage asks WorkstationLanguage for a language number from 1 to 3 and passes it to
 * DataMessageIn, which finds the message's row in a constant table and picks the column. The texts
 * come back as stored, so filling placeholders is left to the caller.
 */
#include "lang/DataMessages.h"

#include <QLocale>

#include <iterator>

namespace lang {

namespace {

// One message with its translations. The position in Texts is the language number less one, so the
// order here, in WorkstationLanguage and in DataMessageIn must stay the same.
struct MessageRow
{
    TDataMessage Message;
    const char* Texts[3]; // Portuguese, Spanish, English
};

// Rows are found by their Message value, so their order is free, but a new message needs a row
// with all three texts. Rows with '%1' expect a database name from the caller, and CannotConnect
// ends in a colon and a space so that the cause can be appended. The doubled backslash in
// TextWithNul prints a visible \0; a real null character would end the C string there.
const MessageRow kMessages[] = {
    {TDataMessage::ConnectionLost,
        {"A conexão com o servidor de banco de dados foi perdida",
            "Se perdió la conexión con el servidor de base de datos",
            "The connection to the database server was lost"}},
    {TDataMessage::NothingCommitted,
        {"Nada do que estava pendente foi gravado", "No se grabó nada de lo que estaba pendiente",
            "Nothing pending was committed"}},
    {TDataMessage::CommitAnswerLost,
        {"A resposta da gravação se perdeu: o trabalho pode ter sido gravado ou não",
            "Se perdió la respuesta de la grabación: el trabajo puede haberse grabado o no",
            "The answer to the commit was lost: the work may or may not have been committed"}},
    {TDataMessage::NotConnected,
        {"O banco de dados não está conectado", "La base de datos no está conectada",
            "The database is not connected"}},
    {TDataMessage::CannotConnect,
        {"Não foi possível conectar ao banco de dados: ", "No se pudo conectar a la base de datos: ",
            "Cannot connect to the database: "}},
    {TDataMessage::TransactionFailed,
        {"A transação havia falhado e foi desfeita", "La transacción había fallado y se deshizo",
            "The transaction had failed and was rolled back"}},
    {TDataMessage::UnitUndone,
        {"Um comando da unidade havia falhado; a unidade foi desfeita",
            "Un comando de la unidad había fallado; la unidad se deshizo",
            "A statement of the unit had failed; the unit was undone"}},
    {TDataMessage::DatabaseNotConnected,
        {"O banco de dados '%1' não está conectado", "La base de datos '%1' no está conectada",
            "Database '%1' is not connected"}},
    {TDataMessage::TransactionActive,
        {"Já há uma transação ativa em '%1'", "Ya hay una transacción activa en '%1'",
            "A transaction is already active on '%1'"}},
    {TDataMessage::TextWithNul,
        {"O texto informado contém um caractere nulo (\\0) e não pode ser gravado.",
            "El texto informado contiene un carácter nulo (\\0) y no se puede grabar.",
            "The text holds a null character (\\0) and cannot be stored."}},
    {TDataMessage::PendingWorkLost,
        {"A conexão com o servidor de banco de dados foi perdida; o que estava pendente não foi gravado",
            "Se perdió la conexión con el servidor de base de datos; lo que estaba pendiente no se grabó",
            "The connection to the database server was lost; what was pending was not committed"}},
    {TDataMessage::WindowClosedAfterLoss,
        {"A conexão com o servidor de banco de dados foi perdida. A janela foi fechada, e o que não havia "
         "sido "
         "gravado nela não foi salvo.",
            "Se perdió la conexión con el servidor de base de datos. La ventana se cerró, y lo que no se "
            "había "
            "grabado en ella no se guardó.",
            "The connection to the database server was lost. The window was closed, and what had not been "
            "saved in it is lost."}},
    {TDataMessage::ConnectionLostAdvice,
        {"Feche a janela e abra-a novamente para continuar; se o problema persistir, verifique a rede ou "
         "chame o suporte.",
            "Cierre la ventana y ábrala de nuevo para continuar; si el problema persiste, verifique la red o "
            "llame al soporte.",
            "Close the window and open it again to continue; if the problem persists, check the network or "
            "call support."}},
    {TDataMessage::CommitAnswerLostAdvice,
        {"Abra a janela novamente e confira se os dados foram gravados antes de repetir a operação.",
            "Abra la ventana de nuevo y verifique si los datos se grabaron antes de repetir la operación.",
            "Open the window again and check whether the data was saved before repeating the operation."}},
};

} // namespace

// The language number comes from the system locale and is read again on each call. Any language
// other than Spanish or English gets 1, Portuguese.
int WorkstationLanguage()
{
    switch (QLocale::system().language()) {
    case QLocale::Spanish:
        return 2;
    case QLocale::English:
        return 3;
    default:
        return 1;
    }
}

QString DataMessageIn(TDataMessage message, int language)
{
    // Turns the 1-based number into a column and keeps the index inside the array: 2 gives column
    // 1, Spanish, while 0 or 7 falls back to column 0, Portuguese.
    const int column = language >= 1 && language <= 3 ? language - 1 : 0;
    // A linear search is enough for a table this short, and the first matching row wins, so a
    // duplicate further down would never be seen.
    for (const MessageRow& row : kMessages) {
        if (row.Message == message)
            return QString::fromUtf8(row.Texts[column]);
    }
    // A message without a row gives an empty string and raises nothing, so a forgotten row shows
    // up only as a blank text.
    return {};
}

QString DataMessage(TDataMessage message)
{
    return DataMessageIn(message, WorkstationLanguage());
}

} // namespace lang
