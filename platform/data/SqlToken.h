#pragma once

#include <QString>

#include <vector>

namespace data {

// One lexical piece of an SQL text, as the translator and the parameter
// binder see it. Concatenating the texts of all tokens gives the input back.
struct SqlToken
{
    enum class Kind {
        Space,
        Comment,
        String, // '...' with '' inside
        QuotedIdent, // "..."
        Word, // identifier or keyword
        Number,
        Param, // :name or :1
        Symbol // punctuation and operators, ":=", "::", "||", "..", "<=" as one token
    };

    Kind kind = Kind::Space;
    QString text;

    bool IsSignificant() const { return kind != Kind::Space && kind != Kind::Comment; }
    // Case-insensitive test of a word.
    bool IsWord(const char* upper) const;
    bool IsSymbol(const char* symbol) const { return kind == Kind::Symbol && text == QLatin1String(symbol); }
};

using SqlTokens = std::vector<SqlToken>;

// Splits an Oracle-dialect text. Parameters are ":" followed by a letter,
// digit or "_" that does not follow another ":" ("::" and ":=" are operators).
SqlTokens TokenizeSql(const QString& sql);
QString JoinTokens(const SqlTokens& tokens);

} // namespace data
