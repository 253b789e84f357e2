/*
 * Turns an Oracle statement into PostgreSQL text by cutting it into tokens and passing the list
 * through a chain of rewrites. ROWNUM limits come first, then a check that throws on refused
 * constructs; names, table functions, ROWID aliases, DELETE, inline views and DECODE follow, and
 * an anonymous block is at last wrapped in a DO statement. Parameters are then numbered, and flags
 * tell the caller if the text is a block, a session command, a read-only query or a cursor read.
 * Results are shared through a cache keyed by the source text and guarded by a mutex. For a block,
 * AssembleBlock later joins the stored pieces with literals, because DO takes no bound parameters.
 */
#include "data/OracleTranslator.h"

#include "data/SqlToken.h"
#include "rtl/Exceptions.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace data {

namespace {

using Kind = SqlToken::Kind;

// The text goes out exactly as given, so a rewrite may put a whole phrase such as NOT FOUND into
// one token. A later pass then meets that phrase as a single word.
SqlToken word(const QString& text)
{
    return {Kind::Word, text};
}

SqlToken sym(const QString& text)
{
    return {Kind::Symbol, text};
}

SqlToken space()
{
    return {Kind::Space, QStringLiteral(" ")};
}

// An i of -1 starts before the list, so nextSig(t, -1) finds the first significant token. The
// result is -1 at the end of the list, and a caller that loops on it must stop there or it begins
// again from the front.
int nextSig(const SqlTokens& t, int i)
{
    for (int j = i + 1; j < int(t.size()); ++j) {
        if (t[j].IsSignificant())
            return j;
    }
    return -1;
}

int prevSig(const SqlTokens& t, int i)
{
    for (int j = i - 1; j >= 0; --j) {
        if (t[j].IsSignificant())
            return j;
    }
    return -1;
}

// Takes the -1 of nextSig and prevSig as "no match", so their results can be passed in without a
// test of their own.
bool sigIsSymbol(const SqlTokens& t, int i, const char* s)
{
    return i >= 0 && t[i].IsSymbol(s);
}

bool sigIsWord(const SqlTokens& t, int i, const char* w)
{
    return i >= 0 && t[i].IsWord(w);
}

// Index of the ")" that closes the "(" at open, or -1.
int matchParen(const SqlTokens& t, int open)
{
    // The scan begins on the opening parenthesis itself, which brings depth to 1; the first return
    // to 0 is its partner. In "(a, (b))" the inner pair goes 2, 1 and the last ")" reaches 0.
    int depth = 0;
    for (int j = open; j < int(t.size()); ++j) {
        if (t[j].IsSymbol("("))
            ++depth;
        else if (t[j].IsSymbol(")") && --depth == 0)
            return j;
    }
    return -1;
}

[[noreturn]] void unsupported(const QString& construct)
{
    // The translation ends here with an exception, so the statement is not handed on half
    // rewritten. 0A000 is the SQLSTATE for a feature that is not supported.
    throw rtl::EDatabaseError(
        QStringLiteral("The SQL translator does not carry %1; write the statement without it").arg(construct),
        QStringLiteral("0A000"));
}

bool startsWithPkg(const QString& part)
{
    // The prefix is the one sign that tells a package call from a table and its column; no
    // catalogue is asked. rewriteNames adds "()" and drops a schema on the strength of it.
    return part.startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive);
}

// Unquoted names fold to lower case in PostgreSQL (ASCII letters only).
QString foldAscii(const QString& s)
{
    // Letters outside A to Z stay as they are. Adding 32 is the distance from an ASCII capital to
    // its small letter.
    QString out = s;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

// Tells if a quoted name is one the host would also reach unquoted. EMP_ID and A$1 pass; Emp fails
// at its first small letter, "A B" at the space, and 123 because it holds no letter.
bool isUpperCaseIdent(const QString& inner)
{
    bool letter = false;
    for (QChar c : inner) {
        if (c >= u'A' && c <= u'Z')
            letter = true;
        else if (!(c.isDigit() || c == u'_' || c == u'$' || c == u'#'))
            return false;
    }
    return letter;
}

// Must run after rewriteRownum: a ROWNUM that is still here is one that carryRownum declined. Run
// earlier, it would refuse the forms that can become a LIMIT.
void checkSupported(const SqlTokens& t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[i].IsSignificant())
            continue;
        if (t[i].IsSymbol("(")) {
            // Looks at significant tokens, so "( + )" with spaces inside is caught as well.
            const int a = nextSig(t, i);
            const int b = a >= 0 ? nextSig(t, a) : -1;
            if (sigIsSymbol(t, a, "+") && sigIsSymbol(t, b, ")"))
                unsupported(QStringLiteral("the outer join operator (+)"));
        } else if (t[i].kind == Kind::Word) {
            if (t[i].IsWord("CONNECT") && sigIsWord(t, nextSig(t, i), "BY"))
                unsupported(QStringLiteral("CONNECT BY"));
            if (t[i].IsWord("MERGE") && sigIsWord(t, nextSig(t, i), "INTO"))
                unsupported(QStringLiteral("MERGE"));
            // After a dot the word is a column of that name and passes.
            if (t[i].IsWord("ROWNUM") && !sigIsSymbol(t, prevSig(t, i), "."))
                unsupported(QStringLiteral("ROWNUM other than ROWNUM = 1 or ROWNUM <= n in the WHERE of "
                                           "a query without ORDER BY, grouping or DISTINCT"));
        }
    }
}

bool isAggregate(const SqlToken& tok)
{
    static const QSet<QString> names = {
        QStringLiteral("COUNT"),
        QStringLiteral("SUM"),
        QStringLiteral("MIN"),
        QStringLiteral("MAX"),
        QStringLiteral("AVG"),
        QStringLiteral("LISTAGG"),
        QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"),
    };
    // The name alone proves little, since a column may be called COUNT; the caller also asks for a
    // "(" behind it.
    return tok.kind == Kind::Word && names.contains(tok.text.toUpper());
}

// "ROWNUM = 1", "ROWNUM <= n" and "ROWNUM < n" joined by AND to the WHERE of a
// query block without ORDER BY, grouping or DISTINCT: the host stops after n
// rows, which is a LIMIT on that block. Returns false (t untouched) for any
// other use, which the translator then refuses.
bool carryRownum(SqlTokens& t, int at)
{
    // The accepted shape is ROWNUM, an operator and a value, in that order. The value has to be a
    // number or a parameter, so a column or a subquery there is declined.
    const int op = nextSig(t, at);
    const int value = op >= 0 ? nextSig(t, op) : -1;
    if (value < 0 || !(t[value].kind == Kind::Number || t[value].kind == Kind::Param))
        return false;
    SqlTokens limit;
    // Equality is taken for the literal 1 alone. A parameter is declined here because its value is
    // not known yet, and the host finds no row for ROWNUM = 2.
    if (t[op].IsSymbol("=")) {
        if (t[value].text != QLatin1String("1"))
            return false;
        limit.push_back({Kind::Number, QStringLiteral("1")});
    } else if (t[op].IsSymbol("<=")) {
        limit.push_back(t[value]);
    } else if (t[op].IsSymbol("<")) {
        // ROWNUM < 11 becomes LIMIT 10. ROWNUM < 0 would give -1, which LIMIT does not accept, so
        // the result stops at 0. A number such as 2.5 does not parse as an integer and is
        // declined.
        if (t[value].kind == Kind::Number) {
            bool ok = false;
            const qlonglong n = t[value].text.toLongLong(&ok);
            if (!ok)
                return false;
            limit.push_back({Kind::Number, QString::number(std::max<qlonglong>(n - 1, 0))});
        } else {
            // The parameter has no value at this point, so the subtraction is written into the
            // SQL: ROWNUM < :n gives LIMIT (:n - 1).
            limit = {sym(QStringLiteral("(")), t[value], sym(QStringLiteral(" - 1)"))};
        }
    } else {
        return false;
    }
    // Is -1 when the predicate ends the statement; the forward scan is then skipped and the block
    // ends with the list.
    const int after = nextSig(t, value);

    // Back to the WHERE at the predicate's own depth; only AND may join it.
    int where = -1;
    int depth = 0;
    // Going backwards, ")" enters a nested part and "(" leaves it. Falling below 0 means the
    // predicate sits in parentheses of its own, as in WHERE (ROWNUM = 1 OR a = 2), where a LIMIT
    // on the block could cut rows that the other branch lets through.
    for (int k = prevSig(t, at); k >= 0; k = prevSig(t, k)) {
        if (t[k].IsSymbol(")"))
            ++depth;
        else if (t[k].IsSymbol("(") && --depth < 0)
            return false;
        if (depth != 0)
            continue;
        // An OR would make ROWNUM bound one branch and not the block. Meeting SELECT, ON or HAVING
        // before WHERE shows that ROWNUM stands in a select list, a join condition or a group
        // condition.
        if (t[k].IsWord("OR") || t[k].IsWord("SELECT") || t[k].IsWord("ON") || t[k].IsWord("HAVING"))
            return false;
        if (t[k].IsWord("WHERE")) {
            where = k;
            break;
        }
    }
    // Both walks have to succeed. A lone DELETE or UPDATE has a WHERE but no SELECT in front of
    // it, so it is declined below; PostgreSQL has no LIMIT for those.
    if (where < 0)
        return false;
    // The query block's SELECT: no DISTINCT, no aggregate in its list.
    int select = -1;
    depth = 0;
    for (int k = prevSig(t, where); k >= 0; k = prevSig(t, k)) {
        if (t[k].IsSymbol(")"))
            ++depth;
        else if (t[k].IsSymbol("(") && --depth < 0)
            break;
        if (depth == 0 && t[k].IsWord("SELECT")) {
            select = k;
            break;
        }
    }
    if (select < 0)
        return false;
    // The host counts rows before it removes duplicates, while LIMIT counts after. With rows A, A,
    // B and ROWNUM <= 2, DISTINCT gives A on the host; LIMIT 2 would give A and B.
    if (sigIsWord(t, nextSig(t, select), "DISTINCT") || sigIsWord(t, nextSig(t, select), "UNIQUE"))
        return false;
    // With ROWNUM <= 5, COUNT(*) counts at most 5 rows, but a LIMIT would act on the one result
    // row. Depth is not looked at, so an aggregate in a nested query of the list or of FROM also
    // declines the rewrite.
    for (int k = select; k < where; ++k) {
        if (isAggregate(t[k]) && sigIsSymbol(t, nextSig(t, k), "("))
            return false;
    }
    // Forward to the end of the block: no OR beside the predicate, no ORDER
    // BY or grouping in the block.
    int end = int(t.size());
    // Here end becomes the index that the LIMIT is put in front of: the ")" of a subquery, a set
    // operator, ";", LOOP or FOR UPDATE. If none is met, it stays at the size of the list.
    depth = 0;
    for (int k = after; k >= 0 && k < int(t.size()); k = nextSig(t, k)) {
        if (t[k].IsSymbol("("))
            ++depth;
        else if (t[k].IsSymbol(")") && --depth < 0) {
            end = k;
            break;
        }
        if (depth != 0)
            continue;
        if (t[k].IsSymbol(";") || t[k].IsWord("UNION") || t[k].IsWord("MINUS") || t[k].IsWord("EXCEPT")
            || t[k].IsWord("INTERSECT") || t[k].IsWord("LOOP")
            || (t[k].IsWord("FOR") && sigIsWord(t, nextSig(t, k), "UPDATE"))) {
            end = k;
            break;
        }
        // The host numbers rows before it sorts them. A LIMIT behind ORDER BY would pick the first
        // rows of the sorted result, which may be different rows.
        if (t[k].IsWord("ORDER") || t[k].IsWord("GROUP") || t[k].IsWord("HAVING") || t[k].IsWord("OR"))
            return false;
    }

    // The predicate goes with one AND beside it, or with the WHERE when alone.
    int from = at;
    // The range from..to is cut out so that the rest of the condition still parses. "WHERE a = 1
    // AND ROWNUM <= 5" loses "AND ROWNUM <= 5"; "WHERE ROWNUM <= 5 AND a = 1" loses "ROWNUM <= 5
    // AND"; a lone "WHERE ROWNUM <= 5" goes as a whole.
    int to = value;
    if (sigIsWord(t, after, "AND")) {
        to = after;
    } else if (sigIsWord(t, prevSig(t, at), "AND")) {
        from = prevSig(t, at);
    } else {
        from = where;
    }
    // A block beside UNION, INTERSECT or MINUS takes its LIMIT inside parentheses.
    auto setOperator = [&](int k) {
        return sigIsWord(t, k, "UNION") || sigIsWord(t, k, "INTERSECT") || sigIsWord(t, k, "MINUS")
            || sigIsWord(t, k, "EXCEPT");
    };
    // "SELECT a FROM x WHERE ROWNUM = 1 UNION SELECT b FROM y" becomes "(SELECT a FROM x LIMIT 1)
    // UNION SELECT b FROM y". Without the parentheses PostgreSQL rejects a LIMIT before UNION and
    // applies one at the end to the whole union.
    const bool wrap = setOperator(prevSig(t, select)) || (end < int(t.size()) && setOperator(end));
    SqlTokens out;
    out.reserve(t.size() + 8);
    auto appendLimit = [&] {
        // Spaces left by the cut are dropped first, so one space stands before LIMIT. A space
        // follows when the next token is a word, to keep "LIMIT 1" and "UNION" apart.
        while (!out.empty() && out.back().kind == Kind::Space)
            out.pop_back();
        out.push_back(space());
        out.push_back(word(QStringLiteral("LIMIT")));
        out.push_back(space());
        out.insert(out.end(), limit.begin(), limit.end());
        if (wrap)
            out.push_back(sym(QStringLiteral(")")));
        if (end < int(t.size()) && t[end].kind == Kind::Word)
            out.push_back(space());
    };
    for (int k = 0; k < int(t.size()); ++k) {
        // Tested before the token is copied, so the LIMIT lands in front of the token at end. When
        // end is the size of the list the loop does not reach it, and the call after the loop does
        // the work.
        if (k == end)
            appendLimit();
        if (k == select && wrap)
            out.push_back(sym(QStringLiteral("(")));
        if (k >= from && k <= to)
            continue;
        out.push_back(t[k]);
    }
    if (end == int(t.size()))
        appendLimit();
    // The list is replaced in this place alone, which is why the false returns above leave it
    // untouched.
    t = std::move(out);
    return true;
}

SqlTokens rewriteRownum(SqlTokens t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        // A carried ROWNUM disappears and the LIMIT brings in no new one, so the restarts come to
        // an end. Nested query blocks get a LIMIT of their own this way, and a declined ROWNUM
        // stays for checkSupported.
        if (t[i].IsWord("ROWNUM") && !sigIsSymbol(t, prevSig(t, i), ".") && carryRownum(t, i))
            i = -1; // the tokens changed: look again from the start
    }
    return t;
}

// Functions whose PostgreSQL form skips NULLs or gives an empty text where
// the host gives NULL.
QString nullAwareFunction(const SqlToken& tok)
{
    // Asked for a name followed by "(", so a column called LEAST keeps its name. An empty result
    // means that the word has no replacement.
    if (tok.IsWord("SUBSTR"))
        return QStringLiteral("compat.substr");
    if (tok.IsWord("GREATEST"))
        return QStringLiteral("compat.greatest");
    if (tok.IsWord("LEAST"))
        return QStringLiteral("compat.least");
    return QString();
}

// Quoted names, dotted chains (packages, sequences, ROWID) and single words.
SqlTokens rewriteNames(const SqlTokens& t)
{
    SqlTokens out;
    out.reserve(t.size() + 8);
    for (int i = 0; i < int(t.size()); ++i) {
        const SqlToken& tok = t[i];
        if (tok.kind == Kind::QuotedIdent) {
            const QString inner = tok.text.mid(1, tok.text.size() - 2);
            // On the host "EMP" and EMP are one name. PostgreSQL folds the unquoted form to emp,
            // so the quoted form has to be written "emp" to meet it; "Emp" stays as it is.
            if (isUpperCaseIdent(inner)) {
                out.push_back({Kind::QuotedIdent, QLatin1Char('"') + foldAscii(inner) + QLatin1Char('"')});
                continue;
            }
            out.push_back(tok);
            continue;
        }
        if (tok.kind == Kind::String && tok.text == QLatin1String("''")) {
            out.push_back(word(QStringLiteral("NULL"))); // the host's empty text is NULL
            continue;
        }
        if (tok.kind != Kind::Word) {
            out.push_back(tok);
            continue;
        }
        // Without this step a column named USER behind a quoted alias would be taken for the
        // session's user below.
        if (!out.empty() && out.back().IsSymbol(".")) {
            out.push_back(tok); // a later part of a chain started by a quoted name
            continue;
        }
        // The chain a.b.c, parts adjacent to their dots.
        QList<int> parts{i};
        int j = i;
        // Moves two tokens at a time, a dot and the part after it. A space or a "*" ends the
        // chain, so "e.*" is seen as the single word e followed by two symbols.
        while (j + 2 < int(t.size()) && t[j + 1].IsSymbol(".")
            && (t[j + 2].kind == Kind::Word || t[j + 2].kind == Kind::QuotedIdent)) {
            j += 2;
            parts.append(j);
        }
        const int last = parts.last();
        const bool followedByParen = sigIsSymbol(t, nextSig(t, last), "(");
        auto partText = [&](int k) { return t[parts[k]].text; };
        auto emitChain = [&](int from) {
            for (int k = from; k < parts.size(); ++k) {
                if (k > from)
                    out.push_back(sym(QStringLiteral(".")));
                // A quoted part keeps its own rule.
                SqlTokens one{t[parts[k]]};
                // The recursion is one level deep, since a single quoted token takes the first
                // branch of the loop. Plain words go out as written, so the USER in e.USER remains
                // a column.
                const SqlTokens done = t[parts[k]].kind == Kind::QuotedIdent ? rewriteNames(one) : one;
                out.push_back(done.front());
            }
        };
        const int n = int(parts.size());
        // HR.Emp_Seq.NEXTVAL becomes nextval('hr.emp_seq'). The sequence name moves into a string,
        // so unquoted parts are folded here and quoted parts keep their quotes.
        if (n >= 2 && (t[last].IsWord("NEXTVAL") || t[last].IsWord("CURRVAL"))) {
            QStringList names;
            for (int k = 0; k < n - 1; ++k) {
                const SqlToken& p = t[parts[k]];
                names << (p.kind == Kind::Word ? foldAscii(p.text) : p.text);
            }
            QString name = names.join(QLatin1Char('.'));
            // An apostrophe inside a quoted name would end the string literal early, so it is
            // doubled.
            name.replace(QLatin1Char('\''), QLatin1String("''"));
            out.push_back(
                word(t[last].IsWord("NEXTVAL") ? QStringLiteral("nextval") : QStringLiteral("currval")));
            out.push_back(sym(QStringLiteral("(")));
            out.push_back({Kind::String, QLatin1Char('\'') + name + QLatin1Char('\'')});
            out.push_back(sym(QStringLiteral(")")));
        } else if (n == 3 && t[parts[1]].kind == Kind::Word && startsWithPkg(partText(1))) {
            // The schema in front of the package is dropped: HR.PKG_PAY.Rate becomes
            // PKG_PAY.Rate(), with the package name in the place where PostgreSQL expects a
            // schema. The parentheses are added because PostgreSQL calls a function without
            // arguments only with them.
            emitChain(1);
            if (!followedByParen)
                out.push_back(sym(QStringLiteral("()")));
        } else if (n == 2 && t[parts[0]].kind == Kind::Word && startsWithPkg(partText(0))) {
            emitChain(0);
            // Written as one "()" token, and rewriteBlock looks for exactly that token when it
            // recognises a procedure call.
            if (!followedByParen)
                out.push_back(sym(QStringLiteral("()")));
        } else if (n >= 2 && t[last].IsWord("ROWID")) {
            for (int k = 0; k < n - 1; ++k) {
                if (k > 0)
                    out.push_back(sym(QStringLiteral(".")));
                out.push_back(t[parts[k]]);
            }
            out.push_back(sym(QStringLiteral(".")));
            out.push_back(word(QStringLiteral("ctid")));
        } else if (n == 1) {
            const bool afterDot = !out.empty() && out.back().IsSymbol(".");
            if (afterDot || followedByParen) {
                // Before a "(" the word is a function or a type with a size: NUMBER(10,2) becomes
                // numeric(10,2). SYSDATE or USER in this position is copied unchanged.
                const QString nullAware = afterDot ? QString() : nullAwareFunction(tok);
                if (!nullAware.isEmpty())
                    out.push_back(word(nullAware));
                else if (tok.IsWord("NUMBER"))
                    out.push_back(word(QStringLiteral("numeric")));
                else if (tok.IsWord("VARCHAR2"))
                    out.push_back(word(QStringLiteral("varchar")));
                else
                    out.push_back(tok);
            } else if (tok.IsWord("SYSDATE")) {
                // These replacements reach unqualified names; inside a chain such as e.USER the
                // word goes through emitChain instead. The whole call is one token, so its
                // parentheses do not count in later depth scans.
                out.push_back(word(QStringLiteral("compat.sysdate()")));
            } else if (tok.IsWord("USER")) {
                out.push_back(word(QStringLiteral("compat.session_user_upper()")));
            } else if (tok.IsWord("UID")) {
                out.push_back(word(QStringLiteral("compat.session_uid()")));
            } else if (tok.IsWord("ROWID")) {
                out.push_back(word(QStringLiteral("ctid")));
            } else if (tok.IsWord("MINUS")) {
                out.push_back(word(QStringLiteral("EXCEPT")));
            } else if (tok.IsWord("NUMBER")) {
                out.push_back(word(QStringLiteral("numeric")));
            } else if (tok.IsWord("VARCHAR2")) {
                out.push_back(word(QStringLiteral("varchar")));
            } else if (tok.IsWord("PLS_INTEGER") || tok.IsWord("BINARY_INTEGER")) {
                out.push_back(word(QStringLiteral("integer")));
            } else {
                out.push_back(tok);
            }
        } else {
            emitChain(0);
        }
        // The parts of the chain are already written; going on from i + 1 would write them twice.
        i = last;
    }
    return out;
}

// ROWID selected without alias: named ROWID as the host names it.
SqlTokens aliasRowid(const SqlTokens& t)
{
    // Relies on rewriteNames having turned ROWID into ctid. "SELECT e.ROWID, e.name" arrives as
    // e.ctid and leaves as "e.ctid AS rowid", so a reader of the result still finds the column by
    // its host name.
    SqlTokens out;
    out.reserve(t.size() + 4);
    for (int i = 0; i < int(t.size()); ++i) {
        out.push_back(t[i]);
        if (!t[i].IsWord("ctid"))
            continue;
        // Start of the expression: "ctid" or "x.ctid".
        int start = i;
        if (i >= 2 && t[i - 1].IsSymbol("."))
            start = i - 2;
        const int before = prevSig(t, start);
        const int after = nextSig(t, i);
        // Both neighbours must show a place in a select list. "WHERE ctid = :r" fails on both
        // sides, and "SELECT ctid r FROM t" fails on the right because it has an alias of its own.
        const bool listStart = sigIsWord(t, before, "SELECT") || sigIsSymbol(t, before, ",");
        const bool listEnd = sigIsSymbol(t, after, ",") || sigIsWord(t, after, "FROM");
        if (listStart && listEnd) {
            out.push_back(space());
            out.push_back(word(QStringLiteral("AS")));
            out.push_back(space());
            out.push_back(word(QStringLiteral("rowid")));
        }
    }
    return out;
}

// FROM TABLE(pkg.f(...)) x: a table function is a FROM item of its own.
SqlTokens unwrapTableFunctions(const SqlTokens& t)
{
    // Tokens are marked first and left out in a second loop, so indexes stay valid while nested
    // TABLE(...) calls are looked for. "FROM TABLE(pkg_a.rows(1)) x" ends as "FROM pkg_a.rows(1)
    // x".
    std::vector<bool> drop(t.size(), false);
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[i].IsWord("TABLE"))
            continue;
        const int before = prevSig(t, i);
        const int open = nextSig(t, i);
        // The position check leaves TABLE alone in DDL, where the word before it is CREATE, ALTER
        // or DROP.
        if (!(sigIsWord(t, before, "FROM") || sigIsWord(t, before, "JOIN") || sigIsSymbol(t, before, ","))
            || !sigIsSymbol(t, open, "("))
            continue;
        const int close = matchParen(t, open);
        if (close < 0)
            continue;
        drop[size_t(i)] = drop[size_t(open)] = drop[size_t(close)] = true;
    }
    SqlTokens out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        if (!drop[i])
            out.push_back(t[i]);
    return out;
}

bool isStatementStart(const SqlTokens& t, int i)
{
    // A "(" counts as a start because a statement may open a WITH part or a subquery. rewriteBlock
    // filters that case out again, since no procedural statement begins there.
    const int p = prevSig(t, i);
    return p < 0 || t[p].IsSymbol(";") || t[p].IsSymbol("(") || t[p].IsWord("BEGIN") || t[p].IsWord("THEN")
        || t[p].IsWord("ELSE") || t[p].IsWord("LOOP");
}

// The host accepts "DELETE emp WHERE ..."; PostgreSQL requires FROM. A DELETE elsewhere, as in a
// trigger's event list, is not at a statement start and is left alone.
SqlTokens addDeleteFrom(const SqlTokens& t)
{
    SqlTokens out;
    out.reserve(t.size() + 2);
    for (int i = 0; i < int(t.size()); ++i) {
        out.push_back(t[i]);
        if (t[i].IsWord("DELETE") && isStatementStart(t, i)) {
            const int n = nextSig(t, i);
            if (n >= 0 && (t[n].kind == Kind::Word || t[n].kind == Kind::QuotedIdent)
                && !t[n].IsWord("FROM")) {
                // Whatever stands between DELETE and the table name is kept. Setting i to n - 1
                // makes the outer loop copy the name itself next.
                for (int k = i + 1; k < n; ++k)
                    out.push_back(t[k]);
                out.push_back(word(QStringLiteral("FROM")));
                out.push_back(space());
                i = n - 1;
            }
        }
    }
    return out;
}

// Words that may follow a FROM item and so cannot be its alias. AS is left out on purpose of the
// test: in ") AS v" it counts as an alias being present. aliasInlineViews also uses the set to see
// where a FROM clause ends.
bool isAliasStop(const SqlToken& tok)
{
    static const QSet<QString> stops = {
        QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),
        QStringLiteral("HAVING"),
        QStringLiteral("UNION"),
        QStringLiteral("MINUS"),
        QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"),
        QStringLiteral("JOIN"),
        QStringLiteral("INNER"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),
        QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"),
        QStringLiteral("ON"),
        QStringLiteral("USING"),
        QStringLiteral("CONNECT"),
        QStringLiteral("START"),
        QStringLiteral("FOR"),
        QStringLiteral("FETCH"),
        QStringLiteral("OFFSET"),
        QStringLiteral("LIMIT"),
        QStringLiteral("WINDOW"),
        QStringLiteral("LOOP"),
        QStringLiteral("THEN"),
        QStringLiteral("INTO"),
        QStringLiteral("RETURNING"),
        QStringLiteral("SET"),
        QStringLiteral("VALUES"),
        QStringLiteral("WHEN"),
        QStringLiteral("ELSE"),
        QStringLiteral("END"),
    };
    return stops.contains(tok.text.toUpper());
}

// PostgreSQL 15 wants an alias on every subquery in FROM.
SqlTokens aliasInlineViews(const SqlTokens& t)
{
    enum class Clause { Other, From };
    // One entry for each open parenthesis, plus a bottom one for the outermost level. It answers
    // one question: does a comma at this level separate FROM items or something else, such as
    // columns or arguments?
    std::vector<Clause> clause{Clause::Other};
    QList<int> needAlias; // indexes of ")" to follow with an alias
    for (int i = 0; i < int(t.size()); ++i) {
        const SqlToken& tok = t[i];
        if (!tok.IsSignificant())
            continue;
        if (tok.IsSymbol("(")) {
            const int p = prevSig(t, i);
            // IS DISTINCT FROM is an operator, so a subquery after it takes no alias. A comma
            // counts only while the current level is in its FROM clause.
            const bool fromPosition = sigIsWord(t, p, "JOIN")
                || (sigIsWord(t, p, "FROM") && !sigIsWord(t, prevSig(t, p), "DISTINCT"))
                || (sigIsSymbol(t, p, ",") && clause.back() == Clause::From);
            const int n = nextSig(t, i);
            if (fromPosition && (sigIsWord(t, n, "SELECT") || sigIsWord(t, n, "WITH"))) {
                const int close = matchParen(t, i);
                if (close > 0) {
                    const int after = nextSig(t, close);
                    const bool hasAlias = after >= 0
                        && ((t[after].kind == Kind::Word && !isAliasStop(t[after]))
                            || t[after].kind == Kind::QuotedIdent);
                    if (!hasAlias)
                        needAlias.append(close);
                }
            }
            clause.push_back(Clause::Other);
        } else if (tok.IsSymbol(")")) {
            // The bottom entry stays even when the text has a ")" too many, because back() on an
            // empty vector is undefined.
            if (clause.size() > 1)
                clause.pop_back();
        } else if (tok.IsWord("FROM")) {
            // The FROM in EXTRACT(YEAR FROM d) also switches its level, but that level is the
            // function's own parenthesis and is dropped at the ")".
            clause.back() = sigIsWord(t, prevSig(t, i), "DISTINCT") ? clause.back() : Clause::From;
        } else if (tok.kind == Kind::Word && clause.back() == Clause::From && isAliasStop(tok)
            && !tok.IsWord("JOIN") && !tok.IsWord("INNER") && !tok.IsWord("LEFT") && !tok.IsWord("RIGHT")
            && !tok.IsWord("FULL") && !tok.IsWord("CROSS") && !tok.IsWord("NATURAL") && !tok.IsWord("ON")
            && !tok.IsWord("USING")) {
            // Join words, ON and USING keep the clause open, since further FROM items may follow
            // them. After ORDER it is closed, so in "ORDER BY a, (SELECT ...)" the subquery gets
            // no alias.
            clause.back() = Clause::Other;
        } else if (tok.IsSymbol(";")) {
            clause.back() = Clause::Other;
        }
    }
    if (needAlias.isEmpty())
        return t;
    SqlTokens out;
    out.reserve(t.size() + 2 * needAlias.size());
    int count = 0;
    for (int i = 0; i < int(t.size()); ++i) {
        out.push_back(t[i]);
        // Numbers follow the order of the closing parentheses, so an inner view gets a lower one
        // than the view around it. The count runs through the whole text, which keeps the
        // generated aliases distinct.
        if (needAlias.contains(i)) {
            out.push_back(space());
            out.push_back(word(QStringLiteral("velmoro_v%1").arg(++count)));
            // ")order by": the alias must not run into the next word.
            if (i + 1 < int(t.size()) && t[i + 1].kind != Kind::Space)
                out.push_back(space());
        }
    }
    return out;
}

// DECODE as a searched CASE: NULL matches NULL, as the host's DECODE does,
// and mixed number kinds need no common type.
SqlTokens rewriteDecode(const SqlTokens& t)
{
    SqlTokens out;
    out.reserve(t.size());
    for (int i = 0; i < int(t.size()); ++i) {
        const int open = t[i].IsWord("DECODE") ? nextSig(t, i) : -1;
        // A DECODE after a dot belongs to a package or a table and is copied as it is.
        if (open < 0 || !t[open].IsSymbol("(") || sigIsSymbol(t, prevSig(t, i), ".")) {
            out.push_back(t[i]);
            continue;
        }
        const int close = matchParen(t, open);
        if (close < 0) {
            out.push_back(t[i]);
            continue;
        }
        // Splits at commas outside nested parentheses: in DECODE(f(a, b), 1, 'x') the comma inside
        // f does not count, which leaves 3 arguments.
        std::vector<SqlTokens> args(1);
        int depth = 0;
        for (int k = open + 1; k < close; ++k) {
            if (t[k].IsSymbol("("))
                ++depth;
            else if (t[k].IsSymbol(")"))
                --depth;
            if (depth == 0 && t[k].IsSymbol(",")) {
                args.emplace_back();
                continue;
            }
            args.back().push_back(t[k]);
        }
        // DECODE needs an expression, a search value and a result. With fewer, just the name is
        // copied and the loop goes on inside the parentheses, so a nested DECODE is still reached.
        if (args.size() < 3) {
            out.push_back(t[i]);
            continue;
        }
        // The jump to close below skips the arguments, so DECODE calls inside them have to be
        // rewritten now.
        for (SqlTokens& a : args)
            a = rewriteDecode(a);
        auto append = [&](const SqlTokens& a) { out.insert(out.end(), a.begin(), a.end()); };
        out.push_back(word(QStringLiteral("CASE")));
        size_t k = 1;
        // DECODE(a, 1, 'x', 2, 'y', 'z') has 6 arguments: k takes the pairs at 1 and 3 and stops
        // at 5, where 'z' is left for ELSE. With 'z' missing, k equals the size, no ELSE is
        // written and CASE gives NULL, as the host does.
        for (; k + 1 < args.size(); k += 2) {
            out.push_back(sym(QStringLiteral(" WHEN (")));
            // The first argument is repeated for each pair. A parameter in it then appears several
            // times, and numberParams gives those the same number.
            append(args[0]);
            out.push_back(sym(QStringLiteral(") IS NOT DISTINCT FROM (")));
            append(args[k]);
            out.push_back(sym(QStringLiteral(") THEN ")));
            append(args[k + 1]);
        }
        if (k < args.size()) {
            out.push_back(sym(QStringLiteral(" ELSE ")));
            append(args[k]);
        }
        out.push_back(sym(QStringLiteral(" END")));
        i = close;
    }
    return out;
}

// Asked about the first word of a statement. A word outside this set may be a procedure call, so a
// missing keyword could be turned into PERFORM when ";" follows it directly.
bool isPlKeyword(const SqlToken& tok)
{
    static const QSet<QString> keywords = {
        QStringLiteral("IF"),
        QStringLiteral("ELSIF"),
        QStringLiteral("ELSE"),
        QStringLiteral("END"),
        QStringLiteral("LOOP"),
        QStringLiteral("WHILE"),
        QStringLiteral("FOR"),
        QStringLiteral("EXIT"),
        QStringLiteral("CONTINUE"),
        QStringLiteral("RETURN"),
        QStringLiteral("RAISE"),
        QStringLiteral("NULL"),
        QStringLiteral("BEGIN"),
        QStringLiteral("DECLARE"),
        QStringLiteral("SELECT"),
        QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),
        QStringLiteral("WITH"),
        QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVEPOINT"),
        QStringLiteral("OPEN"),
        QStringLiteral("FETCH"),
        QStringLiteral("CLOSE"),
        QStringLiteral("GET"),
        QStringLiteral("EXECUTE"),
        QStringLiteral("PERFORM"),
        QStringLiteral("CASE"),
        QStringLiteral("WHEN"),
        QStringLiteral("LOCK"),
        QStringLiteral("GOTO"),
        QStringLiteral("SET"),
        QStringLiteral("CALL"),
        QStringLiteral("ASSERT"),
        QStringLiteral("MOVE"),
        QStringLiteral("EXCEPTION"),
    };
    return keywords.contains(tok.text.toUpper());
}

// Index of the ";" that ends the statement starting at i (depth 0), or -1.
int statementEnd(const SqlTokens& t, int i)
{
    // Semicolons inside parentheses do not end the statement. The -1 for a last statement without
    // ";" has to be handled by the callers.
    int depth = 0;
    for (int k = i; k < int(t.size()); ++k) {
        if (t[k].IsSymbol("("))
            ++depth;
        else if (t[k].IsSymbol(")"))
            --depth;
        else if (depth == 0 && t[k].IsSymbol(";"))
            return k;
    }
    return -1;
}

QString exceptionName(const SqlToken& tok)
{
    // Names absent here give an empty string and stay as they are; NO_DATA_FOUND and
    // TOO_MANY_ROWS, for example, are known to PL/pgSQL under the same names.
    static const QHash<QString, QString> names = {
        {QStringLiteral("DUP_VAL_ON_INDEX"), QStringLiteral("unique_violation")},
        {QStringLiteral("ZERO_DIVIDE"), QStringLiteral("division_by_zero")},
        {QStringLiteral("INVALID_NUMBER"), QStringLiteral("invalid_text_representation")},
        {QStringLiteral("VALUE_ERROR"), QStringLiteral("data_exception")},
    };
    return names.value(tok.text.toUpper());
}

// An anonymous block as a DO block (PL/pgSQL).
SqlTokens rewriteBlock(SqlTokens t, TranslatedSql& result)
{
    // Found out before the loop below replaces the attribute. The answer decides if a variable is
    // declared and if a GET DIAGNOSTICS follows the statements, and it has to be known from the
    // first statement on.
    bool usesRowCount = false;
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[i].IsWord("SQL") && i + 2 < int(t.size()) && t[i + 1].IsSymbol("%")
            && t[i + 2].IsWord("ROWCOUNT"))
            usesRowCount = true;
    }
    // SQL%... attributes and exception names.
    SqlTokens a;
    a.reserve(t.size());
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[i].IsWord("SQL") && i + 2 < int(t.size()) && t[i + 1].IsSymbol("%")) {
            const SqlToken& attr = t[i + 2];
            // PL/pgSQL keeps the outcome of the last statement in its FOUND variable, so both
            // attributes need no variable of their own.
            if (attr.IsWord("NOTFOUND")) {
                a.push_back(word(QStringLiteral("NOT FOUND")));
                i += 2;
                continue;
            }
            if (attr.IsWord("FOUND")) {
                a.push_back(word(QStringLiteral("FOUND")));
                i += 2;
                continue;
            }
            if (attr.IsWord("ROWCOUNT")) {
                a.push_back(word(QStringLiteral("velmoro_rowcount")));
                i += 2;
                continue;
            }
            // Another attribute, SQL%ISOPEN for instance, has no translation here and refuses the
            // whole statement.
            unsupported(QStringLiteral("SQL%") + attr.text.toUpper());
        }
        const QString exception = t[i].kind == Kind::Word ? exceptionName(t[i]) : QString();
        a.push_back(exception.isEmpty() ? t[i] : word(exception));
    }
    t = std::move(a);

    QStringList declarations;
    if (usesRowCount)
        declarations << QStringLiteral("velmoro_rowcount integer;");
    SqlTokens out;
    out.reserve(t.size() + 16);
    for (int i = 0; i < int(t.size()); ++i) {
        const SqlToken& tok = t[i];
        // From here on, a statement is recognised by its first word; the other tokens are copied.
        // What follows a "(" is a subquery or an expression and is not looked at as a procedural
        // statement.
        if (tok.kind != Kind::Word || !isStatementStart(t, i) || sigIsSymbol(t, prevSig(t, i), "(")) {
            out.push_back(tok);
            continue;
        }
        if (tok.IsWord("COMMIT")) {
            const int end = statementEnd(t, i);
            // The COMMIT is taken out of the block and reported through this flag. NULL; takes its
            // place because a branch such as THEN ... END IF may hold nothing else, and words like
            // WORK go with it.
            result.CommitAfter = true;
            out.push_back(word(QStringLiteral("NULL")));
            if (end > 0) {
                out.push_back(sym(QStringLiteral(";")));
                i = end;
            }
            continue;
        }
        // Unlike COMMIT, it cannot be put off to the end: the statements after it would be undone
        // too.
        if (tok.IsWord("ROLLBACK"))
            unsupported(QStringLiteral("ROLLBACK inside a block"));
        if (tok.IsWord("SELECT")) {
            const int end = statementEnd(t, i);
            int depth = 0;
            for (int k = i; k < (end < 0 ? int(t.size()) : end); ++k) {
                if (t[k].IsSymbol("("))
                    ++depth;
                else if (t[k].IsSymbol(")"))
                    --depth;
                out.push_back(t[k]);
                // "SELECT name INTO v FROM emp" becomes "SELECT name INTO STRICT v FROM emp". An
                // INTO inside parentheses is left alone, and an existing STRICT is not doubled.
                if (depth == 0 && t[k].IsWord("INTO") && !sigIsWord(t, nextSig(t, k), "STRICT")) {
                    // The host raises when a SELECT INTO finds no row or several.
                    out.push_back(space());
                    out.push_back(word(QStringLiteral("STRICT")));
                }
            }
            // Without a ";" the inner loop has copied everything up to the end, so nothing is left
            // to do.
            if (end < 0)
                break;
            out.push_back(t[end]);
            if (usesRowCount)
                out.push_back(word(QStringLiteral(" GET DIAGNOSTICS velmoro_rowcount = ROW_COUNT;")));
            i = end;
            continue;
        }
        if (tok.IsWord("UPDATE") || tok.IsWord("INSERT") || tok.IsWord("DELETE")) {
            const int end = statementEnd(t, i);
            // If no count is read, copying the first word is enough and the main loop carries the
            // rest over.
            if (!usesRowCount || end < 0) {
                out.push_back(tok);
                continue;
            }
            for (int k = i; k <= end; ++k)
                out.push_back(t[k]);
            // Has to come directly behind the ";" of the statement, before another statement
            // changes the count.
            out.push_back(word(QStringLiteral(" GET DIAGNOSTICS velmoro_rowcount = ROW_COUNT;")));
            i = end;
            continue;
        }
        if (tok.IsWord("FOR")) {
            // FOR r IN (SELECT ...) LOOP: PL/pgSQL wants r declared.
            const int var = nextSig(t, i);
            const int in = var >= 0 ? nextSig(t, var) : -1;
            const int what = in >= 0 ? nextSig(t, in) : -1;
            if (var >= 0 && t[var].kind == Kind::Word && sigIsWord(t, in, "IN")) {
                // The query may stand with or without parentheses. A loop over numbers, FOR i IN
                // 1..10, is not added, since PL/pgSQL declares that variable itself.
                bool query = sigIsWord(t, what, "SELECT") || sigIsWord(t, what, "WITH");
                if (sigIsSymbol(t, what, "(")) {
                    const int inner = nextSig(t, what);
                    query = sigIsWord(t, inner, "SELECT") || sigIsWord(t, inner, "WITH");
                }
                if (query)
                    declarations << t[var].text + QStringLiteral(" record;");
            }
            out.push_back(tok);
            continue;
        }
        if (!isPlKeyword(tok)) {
            // A procedure call "a.b(...);" or "a.b;" becomes PERFORM.
            int k = i;
            // Finds the end of the call step by step: first the dotted name, then its arguments if
            // there are any. k ends on the last token that belongs to the call.
            while (k + 2 < int(t.size()) && t[k + 1].IsSymbol(".")
                && (t[k + 2].kind == Kind::Word || t[k + 2].kind == Kind::QuotedIdent))
                k += 2;
            // The package rule may already have added "()".
            int after = nextSig(t, k);
            bool hasArgs = false;
            if (sigIsSymbol(t, after, "()")) {
                hasArgs = true;
                k = after;
                after = nextSig(t, k);
            } else if (sigIsSymbol(t, after, "(")) {
                const int close = matchParen(t, after);
                if (close > 0) {
                    hasArgs = true;
                    k = close;
                    after = nextSig(t, k);
                }
            }
            // The ";" directly behind is what makes it a call. "x := 1;" and a declaration like "v
            // integer;" have another token there and are copied unchanged. "log_it;" becomes
            // "PERFORM log_it();".
            if (sigIsSymbol(t, after, ";")) {
                out.push_back(word(QStringLiteral("PERFORM")));
                out.push_back(space());
                for (int m = i; m <= k; ++m)
                    out.push_back(t[m]);
                if (!hasArgs)
                    out.push_back(sym(QStringLiteral("()")));
                i = k;
                continue;
            }
        }
        out.push_back(tok);
    }

    // Drop a trailing "/" terminator.
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        if (!out[i].IsSignificant())
            continue;
        if (out[i].IsSymbol("/"))
            out.erase(out.begin() + i);
        break;
    }

    const int first = nextSig(out, -1);
    SqlTokens block;
    block.reserve(out.size() + 8);
    // The text between the dollar quotes must not hold the quote itself, or the block would end
    // early. The plain tag is tried first, then numbered ones from 1 until one does not occur.
    QString tag = QStringLiteral("$velmoro$");
    for (int n = 1; JoinTokens(out).contains(tag); ++n)
        tag = QStringLiteral("$velmoro%1$").arg(n);
    block.push_back(word(QStringLiteral("DO ") + tag));
    for (int i = 0; i < int(out.size()); ++i) {
        // New variables join an existing DECLARE section right after its keyword; a block that
        // opens with BEGIN gets a section of its own in front. "BEGIN FOR r IN (SELECT ..." thus
        // starts with "DECLARE r record; BEGIN".
        if (i == first && !declarations.isEmpty()) {
            if (out[i].IsWord("DECLARE")) {
                block.push_back(out[i]);
                block.push_back(word(QLatin1Char(' ') + declarations.join(QLatin1Char(' '))));
                continue;
            }
            block.push_back(
                word(QStringLiteral("DECLARE ") + declarations.join(QLatin1Char(' ')) + QLatin1Char(' ')));
        }
        block.push_back(out[i]);
    }
    // AssembleBlock counts on this layout: "DO " and the tag at the very start, the tag again at
    // the very end. A change here has to be made there too.
    block.push_back(word(tag));
    result.IsBlock = true;
    result.BlockTag = tag;
    return block;
}

bool isSetRole(const SqlTokens& t, int first)
{
    return sigIsWord(t, first, "SET") && sigIsWord(t, nextSig(t, first), "ROLE");
}

// SET, ALTER SESSION and a block that only calls the settings procedure
// belong to the session, not to the user's transaction.
bool isSessionCommand(const SqlTokens& t, int first)
{
    const int second = nextSig(t, first);
    // SET TRANSACTION, SET CONSTRAINTS and SET LOCAL act on the running transaction, so they are
    // not session commands; other SET forms are.
    if (sigIsWord(t, first, "SET"))
        return !sigIsWord(t, second, "TRANSACTION") && !sigIsWord(t, second, "CONSTRAINTS")
            && !sigIsWord(t, second, "CONSTRAINT") && !sigIsWord(t, second, "LOCAL");
    if (sigIsWord(t, first, "ALTER"))
        return sigIsWord(t, second, "SESSION");
    if (!sigIsWord(t, first, "BEGIN"))
        return false;
    // Walks over the dotted name after BEGIN; name is then its last word. The accepted form is
    // "BEGIN x.SET_NLS_PARAMETERS; END", with or without empty parentheses. Arguments leave i on
    // the "(", so such a call is not matched.
    int i = second;
    while (i >= 0 && (t[i].kind == SqlToken::Kind::Word || t[i].IsSymbol(".")))
        i = nextSig(t, i);
    const int name = prevSig(t, i);
    if (sigIsSymbol(t, i, "(") && sigIsSymbol(t, nextSig(t, i), ")"))
        i = nextSig(t, nextSig(t, i));
    // If the text ends early, i and name are both -1, and the comparison with first turns that
    // into false.
    return name > first && sigIsWord(t, name, "SET_NLS_PARAMETERS") && sigIsSymbol(t, i, ";")
        && sigIsWord(t, nextSig(t, i), "END");
}

// A query that writes nothing: it needs no transaction of its own. A
// function called by a query writes nothing either, as on the host.
bool isReadOnlyQuery(const SqlTokens& t, int first)
{
    if (!sigIsWord(t, first, "SELECT") && !sigIsWord(t, first, "WITH") && !sigIsWord(t, first, "VALUES"))
        return false;
    // Looks at all depths, because a WITH part may hold an INSERT and a lock shows up as FOR
    // UPDATE or FOR SHARE. An unquoted column with one of these names also gives false, which
    // merely treats the query as one that may write.
    for (const SqlToken& tok : t) {
        if (tok.kind == SqlToken::Kind::Word
            && (tok.IsWord("INSERT") || tok.IsWord("UPDATE") || tok.IsWord("DELETE") || tok.IsWord("MERGE")
                || tok.IsWord("INTO") || tok.IsWord("SHARE")))
            return false;
    }
    return true;
}

// The parameter numbering and, for blocks, the pieces between parameters.
void numberParams(const SqlTokens& t, TranslatedSql& result)
{
    // Builds two forms in one pass: text with $1, $2 for binding, and for a block the stretches
    // between parameters, for literals to be put in.
    QString numbered;
    QString piece;
    numbered.reserve(result.Text.size() + 16);
    for (const SqlToken& tok : t) {
        if (tok.kind != Kind::Param) {
            numbered += tok.text;
            piece += tok.text;
            continue;
        }
        const QString name = tok.text.mid(1);
        int index = -1;
        for (int k = 0; k < result.ParamNames.size(); ++k) {
            // Names match in any case and the first spelling is kept. "a = :Id AND b = :x AND c =
            // :ID" gives $1, $2, $1 with the names Id and x.
            if (result.ParamNames[k].compare(name, Qt::CaseInsensitive) == 0) {
                index = k;
                break;
            }
        }
        if (index < 0) {
            index = int(result.ParamNames.size());
            result.ParamNames << name;
        }
        numbered += QLatin1Char('$') + QString::number(index + 1);
        // Recorded for each occurrence, so a repeated parameter is listed again. There is one
        // piece more than there are occurrences, thanks to the last piece added after the loop.
        result.BlockPieces << piece;
        result.BlockParams << index;
        piece.clear();
    }
    result.BlockPieces << piece;
    result.NumberedText = numbered;
    result.NumberedUtf8 = numbered.toUtf8();
    if (!result.IsBlock) {
        result.BlockPieces.clear();
        result.BlockParams.clear();
    }
}

// A SELECT whose only source is DUAL, with nothing at its level that adds
// rows (a set operation, a join, a hierarchy): one row at most.
bool readsOneRowOfDual(const SqlTokens& tokens)
{
    // Nested parentheses are passed over, so a subquery in the select list may read other tables.
    // Only the outermost level decides.
    int depth = 0;
    bool afterFrom = false;
    bool dual = false;
    for (const SqlToken& t : tokens) {
        if (!t.IsSignificant())
            continue;
        if (t.IsSymbol("(")) {
            ++depth;
            continue;
        }
        if (t.IsSymbol(")")) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (afterFrom) {
            // The token after FROM at this level has to be DUAL. For an inline view the
            // parentheses are skipped and its alias is met here, which gives false.
            if (!t.IsWord("DUAL"))
                return false;
            afterFrom = false;
            dual = true;
        } else if (t.IsWord("FROM")) {
            afterFrom = true;
        } else if (t.IsWord("UNION") || t.IsWord("INTERSECT") || t.IsWord("EXCEPT") || t.IsWord("MINUS")
            || t.IsWord("JOIN") || t.IsWord("CONNECT") || (dual && t.IsSymbol(","))) {
            return false;
        }
    }
    // Stays false for a SELECT without FROM.
    return dual;
}

bool readThroughCursor(const SqlTokens& tokens)
{
    const SqlToken* first = nullptr;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        // Opening parentheses are skipped, so "(SELECT ...) UNION ..." counts as a SELECT. WITH
        // and VALUES fail the test of the first word.
        if (!t.IsSignificant() || t.IsSymbol("("))
            continue;
        if (!first) {
            first = &t;
            if (!t.IsWord("SELECT"))
                return false;
        }
        if (t.IsWord("FOR")) {
            for (size_t j = i + 1; j < tokens.size(); ++j) {
                if (!tokens[j].IsSignificant())
                    continue;
                // A locking clause rules the cursor out: FOR UPDATE, FOR SHARE, FOR NO KEY UPDATE
                // and FOR KEY SHARE. Just the first significant token after FOR is looked at, so
                // SUBSTRING(a FOR 3) does not count.
                if (tokens[j].IsWord("UPDATE") || tokens[j].IsWord("SHARE") || tokens[j].IsWord("NO")
                    || tokens[j].IsWord("KEY"))
                    return false;
                break;
            }
        }
    }
    // An empty text leaves first null and gives false.
    return first != nullptr && !readsOneRowOfDual(tokens);
}

} // namespace

TranslatedSql OracleTranslator::TranslateStatement(const QString& oracleSql)
{
    TranslatedSql result;
    SqlTokens t = rewriteRownum(TokenizeSql(oracleSql));
    checkSupported(t);
    // Used by the checks on the still unwritten Oracle names, before rewriteNames builds a new
    // list. The cut at IDENTIFIED below removes tokens behind it, so the index stays right.
    const int first = nextSig(t, -1);
    if (isSetRole(t, first)) {
        // The role's password is the host's check; a PostgreSQL role has none to give.
        SqlTokens out;
        for (int i = 0; i < int(t.size()); ++i) {
            if (t[i].IsWord("IDENTIFIED"))
                break;
            out.push_back(t[i]);
        }
        t = out;
        result.SessionCommand = true;
    }
    result.SessionCommand = result.SessionCommand || isSessionCommand(t, first);
    result.ReadOnly = isReadOnlyQuery(t, first);
    const bool block = sigIsWord(t, first, "BEGIN") || sigIsWord(t, first, "DECLARE");
    // The order matters: aliasRowid looks for the ctid and rewriteBlock for the "()" that
    // rewriteNames writes. rewriteBlock comes last because it glues "DO" and its tag into one
    // token, and the other passes need the block's plain tokens.
    t = rewriteNames(t);
    t = unwrapTableFunctions(t);
    t = aliasRowid(t);
    t = addDeleteFrom(t);
    t = aliasInlineViews(t);
    t = rewriteDecode(t);
    if (block) {
        t = rewriteBlock(std::move(t), result);
    } else {
        // One statement: a trailing ";" or "/" is the host's terminator.
        for (int i = int(t.size()) - 1; i >= 0; --i) {
            if (!t[i].IsSignificant())
                continue;
            // Goes on after a removal, so both marks of "...; /" disappear. rewriteBlock takes off
            // just the "/", as the ";" after END belongs to the block.
            if (t[i].IsSymbol(";") || t[i].IsSymbol("/")) {
                t.erase(t.begin() + i);
                continue;
            }
            break;
        }
    }
    result.Text = JoinTokens(t);
    // Works on the final tokens, because the rewrites move and repeat parameters. "ROWNUM <= :n
    // AND a = :x" puts :x before :n here, so callers must match ParamNames by name and not by
    // their order in the source.
    numberParams(t, result);
    result.CursorRead = !result.IsBlock && !result.SessionCommand && readThroughCursor(t);
    return result;
}

namespace {

// The mutex guards the map. Entries are const and shared, so one that was handed out can be read
// without the lock and outlives a clearing of the map.
struct TranslationCache
{
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const TranslatedSql>> entries;
};

TranslationCache& cache()
{
    // Built at the first call; the language makes that initialisation happen once even when
    // several threads arrive together.
    static TranslationCache instance;
    return instance;
}

} // namespace

std::shared_ptr<const TranslatedSql> OracleTranslator::Cached(const QString& oracleSql)
{
    TranslationCache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.entries.constFind(oracleSql);
        if (it != c.entries.constEnd())
            return it.value();
    }
    // Translated outside the lock, so a long statement does not hold up other threads. Two threads
    // may translate the same text at once; the later insert replaces an equal result. If the
    // translation throws, nothing is stored and the next call tries again.
    auto entry = std::make_shared<const TranslatedSql>(TranslateStatement(oracleSql));
    std::lock_guard lock(c.mutex);
    // The system's statements are a fixed set; a runaway of built texts is cut back.
    if (c.entries.size() > 20000)
        c.entries.clear();
    c.entries.insert(oracleSql, entry);
    return entry;
}

void OracleTranslator::ClearCache()
{
    TranslationCache& c = cache();
    std::lock_guard lock(c.mutex);
    // Translations still held by callers stay valid through their shared pointers.
    c.entries.clear();
}

QString AssembleBlock(const TranslatedSql& sql, const QStringList& literals)
{
    // Puts pieces and literals together in turn: with pieces P0, P1, P2 and parameters 0, 0 the
    // result is P0, literal 0, P1, literal 0, P2. Literals go in verbatim, so the caller must pass
    // them already quoted as SQL. One missing from the list becomes NULL.
    QString text = sql.BlockPieces.value(0);
    for (int i = 0; i < sql.BlockParams.size(); ++i)
        text += literals.value(sql.BlockParams[i], QStringLiteral("NULL")) + sql.BlockPieces.value(i + 1);
    // rewriteBlock chose the tag against the statement's own text; the values arrive here for the
    // first time and may contain it.
    bool clash = false;
    for (const QString& literal : literals)
        clash = clash || literal.contains(sql.BlockTag);
    if (!clash || sql.BlockTag.isEmpty())
        return text;
    // A value holds the block's dollar quote: quote the block with another one.
    const QString prefix = QStringLiteral("DO ") + sql.BlockTag;
    // Takes off "DO " with the tag in front and the tag at the end. What remains holds the
    // literals too, so the new tag is tested against both the statement and its values.
    QString body = text.mid(prefix.size(), text.size() - prefix.size() - sql.BlockTag.size());
    QString tag;
    for (int n = 1; tag.isEmpty() || body.contains(tag); ++n)
        tag = QStringLiteral("$velmoro_q%1$").arg(n);
    return QStringLiteral("DO ") + tag + body + tag;
}

QString Translate(const QString& oracleSql)
{
    // Throws for a refused construct, as the translation itself does.
    return OracleTranslator::Cached(oracleSql)->Text;
}

namespace {

// Lists the names in the order they first appear in the source, each once whatever its case, in
// the first spelling. This order can differ from TranslatedSql::ParamNames, where a ROWNUM limit
// has moved to the end.
QStringList parseParamNames(const QString& sql)
{
    QStringList names;
    QSet<QString> known; // upper case: a statement may hold hundreds of names
    for (const SqlToken& tok : TokenizeSql(sql)) {
        if (tok.kind != SqlToken::Kind::Param)
            continue;
        const QString name = tok.text.mid(1);
        if (!known.contains(name.toUpper())) {
            known.insert(name.toUpper());
            names << name;
        }
    }
    return names;
}

} // namespace

QStringList ParseParamNames(const QString& sql)
{
    // A window sets the same texts again and again (its statement anew at
    // each search, then its markers filled): each is tokenised once.
    static std::mutex mutex;
    // Separate from the translation cache, so ClearCache does not touch it. The key is the exact
    // text; a change in spacing makes a new entry.
    static QHash<QString, QStringList> names;
    {
        std::lock_guard lock(mutex);
        auto it = names.constFind(sql);
        if (it != names.constEnd())
            return it.value();
    }
    // Parsed without the lock; a second thread with the same text does the work again and stores
    // an equal list.
    QStringList parsed = parseParamNames(sql);
    std::lock_guard lock(mutex);
    if (names.size() > 20000)
        names.clear();
    names.insert(sql, parsed);
    return parsed;
}

} // namespace data
