#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace data {

// A statement of the host's dialect rewritten for PostgreSQL. Parameters
// (:name, :1) stay in Text as they were; the binder maps them later.
struct TranslatedSql
{
    QString Text;
    // An anonymous block, run as a DO block: it takes no parameters, so the
    // layer quotes the bound values into the text as literals.
    bool IsBlock = false;
    // The block held COMMIT: the layer commits once the block succeeded.
    bool CommitAfter = false;
    // SET, SET ROLE, ALTER SESSION, the settings procedure: the session's
    // own settings, which no rollback undoes.
    bool SessionCommand = false;
    // A query that writes nothing: with nothing pending it opens no transaction.
    bool ReadOnly = false;
    // A plain SELECT that locks nothing (a cursor would lock its rows only
    // as they are read) and may yield more than one row (a SELECT over DUAL
    // alone is read at once): read in batches through a server cursor.
    bool CursorRead = false;

    // Text with the parameters replaced by $1..$n (one number per distinct
    // name, case-insensitive), and the names in that order as first written.
    QString NumberedText;
    QByteArray NumberedUtf8;
    QStringList ParamNames;
    // For blocks: Text cut at the parameters; BlockParams[i] is the index in
    // ParamNames of the parameter between BlockPieces[i] and BlockPieces[i + 1].
    QStringList BlockPieces;
    QList<int> BlockParams;
    // The dollar quote around a block's body.
    QString BlockTag;
};

// Rewrites the host's Oracle dialect into PostgreSQL: package calls, SYSDATE,
// USER, UID, sequences, DELETE without FROM, inline views without alias,
// quoted upper-case identifiers, ROWID, DECODE, MINUS, anonymous blocks.
// A construct it does not carry raises rtl::EDatabaseError naming it.
class OracleTranslator
{
public:
    // Uncached; throws rtl::EDatabaseError (SQLSTATE 0A000) on a construct it cannot carry.
    static TranslatedSql TranslateStatement(const QString& oracleSql);
    // Cached by text; the result lives as long as the cache keeps it.
    static std::shared_ptr<const TranslatedSql> Cached(const QString& oracleSql);
    static void ClearCache();
};

// The text of a block with its values in place; literals[i] is the SQL
// literal of ParamNames[i]. When a value holds the block's dollar quote, the
// block is quoted with another one, so that any value is carried.
QString AssembleBlock(const TranslatedSql& sql, const QStringList& literals);

// The translated text (parameters untouched), cached by text.
QString Translate(const QString& oracleSql);

// The distinct parameter names of a text in order of first use, as first written;
// strings, quoted names, comments, "::" and ":=" are skipped.
QStringList ParseParamNames(const QString& sql);

} // namespace data
