/*
 * Splits SQL into tokens in one pass from left to right and can join them again. Spaces, comments
 * and quotes are kept as written, and each branch takes at least one character, so joining an
 * unchanged token list gives back the exact input. A rewriter can therefore alter single tokens
 * and leave the rest of the statement as it was.
 */
#include "data/SqlToken.h"

namespace data {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

// The kind is checked as well as the text, so a quoted identifier or a string spelling the same
// word does not match.
bool SqlToken::IsWord(const char* upper) const
{
    return kind == Kind::Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

SqlTokens TokenizeSql(const QString& sql)
{
    SqlTokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype from, qsizetype to) {
        tokens.push_back({kind, sql.mid(from, to - from)});
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(SqlToken::Kind::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(SqlToken::Kind::Comment, start, i);
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote belongs to the content, so 'it''s' stays one token with both
                    // quotes kept. Without a closing quote the token runs to the end.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? SqlToken::Kind::String : SqlToken::Kind::QuotedIdent, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            push(SqlToken::Kind::Word, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            // "1..10" is a range, not a decimal point.
            if (i + 1 < n && sql[i] == u'.' && sql[i + 1] != u'.') {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                // The exponent is taken only when a digit follows: "1e5" is one number, while "1e"
                // gives the number 1 and the word e.
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(SqlToken::Kind::Number, start, i);
        } else if (c == u':') {
            const QChar next = i + 1 < n ? sql[i + 1] : QChar();
            // Checked before parameters so that a cast such as x::int yields the symbol "::" and
            // the word int, not a parameter named int.
            if (next == u':' || next == u'=') {
                i += 2;
                // A parameter may begin with a digit, as in ":1", and its token keeps the colon. A
                // colon at the very end sees a null character and becomes a symbol.
                push(SqlToken::Kind::Symbol, start, i);
            } else if (isWordChar(next) && next != u'$' && next != u'#') {
                ++i;
                while (i < n && isWordChar(sql[i]))
                    ++i;
                push(SqlToken::Kind::Param, start, i);
            } else {
                ++i;
                push(SqlToken::Kind::Symbol, start, i);
            }
        } else {
            // Two-character operators are tried first, or "<=" would split into two symbols.
            static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", "..", "=>", "**"};
            bool matched = false;
            if (i + 1 < n) {
                for (const char* p : pairs) {
                    if (c == QLatin1Char(p[0]) && sql[i + 1] == QLatin1Char(p[1])) {
                        i += 2;
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched)
                ++i;
            push(SqlToken::Kind::Symbol, start, i);
        }
    }
    return tokens;
}

QString JoinTokens(const SqlTokens& tokens)
{
    // The total length is summed first so that the result is allocated once.
    qsizetype size = 0;
    for (const SqlToken& t : tokens)
        size += t.text.size();
    QString out;
    out.reserve(size);
    for (const SqlToken& t : tokens)
        out += t.text;
    return out;
}

} // namespace data
