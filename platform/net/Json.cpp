/*
 * Parses JSON text into a tree of TJSONValue and writes such a tree back as compact text. The
 * Parser methods descend recursively and share one position, at_, which moves forward as text is
 * accepted; a nullopt from any of them is passed up, so one syntax error discards the whole
 * result. Scalars are held as text and their kind decides whether the writer quotes them. Numbers
 * thus keep their spelling, while strings are unescaped on reading and escaped again on writing.
 */
#include "net/Json.h"

#include <utility>

namespace net {

namespace {

constexpr int kMaxDepth = 256;

class Parser
{
public:
    explicit Parser(const QString& text)
        : s_(text)
    { }

    std::optional<TJSONValue> Whole()
    {
        auto value = Value(0);
        Spaces();
        // Anything but white space after the value refuses the text: "1 2" stops at the 2.
        if (!value || at_ != s_.size())
            return std::nullopt;
        return value;
    }

private:
    void Spaces()
    {
        while (
            at_ < s_.size() && (s_[at_] == u' ' || s_[at_] == u'\t' || s_[at_] == u'\n' || s_[at_] == u'\r'))
            ++at_;
    }
    // Skips white space even when c is not found, which is harmless because space is allowed
    // before every token tried here.
    bool Take(QChar c)
    {
        Spaces();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(QStringView word)
    {
        // Near the end of the text mid gives a shorter view, so a cut-off "tru" simply does not
        // match.
        if (QStringView(s_).mid(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    std::optional<TJSONValue> Value(int depth)
    {
        // The root has depth 0 and each array or object passes depth + 1 to its members. The limit
        // bounds the recursion, so deeply nested input is refused before it can exhaust the stack.
        if (depth > kMaxDepth)
            return std::nullopt;
        Spaces();
        if (at_ >= s_.size())
            return std::nullopt;
        const QChar c = s_[at_];
        if (c == u'{')
            return ObjectValue(depth);
        if (c == u'[')
            return ArrayValue(depth);
        if (c == u'"') {
            auto text = StringText();
            return text ? std::optional(TJSONValue::String(*text)) : std::nullopt;
        }
        if (Word(u"true"))
            return TJSONValue::Boolean(true);
        if (Word(u"false"))
            return TJSONValue::Boolean(false);
        // A parsed null is an optional that holds a Null value, distinct from the nullopt of an
        // error.
        if (Word(u"null"))
            return TJSONValue();
        // Any other character is tried as a number; one that cannot start a number fails there.
        return NumberValue();
    }

    std::optional<TJSONValue> ObjectValue(int depth)
    {
        ++at_;
        TJSONValue object = TJSONValue::Object();
        if (Take(u'}'))
            return object;
        // A comma must be followed by another name, so {"a":1,} fails when StringText meets the
        // brace.
        do {
            Spaces();
            auto name = StringText();
            if (!name || !Take(u':'))
                return std::nullopt;
            auto value = Value(depth + 1);
            if (!value)
                return std::nullopt;
            // Duplicate names are all kept, in order; Find then returns the first.
            object.AddPair(*name, std::move(*value));
        } while (Take(u','));
        return Take(u'}') ? std::optional(std::move(object)) : std::nullopt;
    }

    std::optional<TJSONValue> ArrayValue(int depth)
    {
        ++at_;
        TJSONValue array = TJSONValue::Array();
        if (Take(u']'))
            return array;
        do {
            auto value = Value(depth + 1);
            if (!value)
                return std::nullopt;
            array.Add(std::move(*value));
        } while (Take(u','));
        return Take(u']') ? std::optional(std::move(array)) : std::nullopt;
    }

    bool Digits()
    {
        const qsizetype from = at_;
        while (at_ < s_.size() && s_[at_] >= u'0' && s_[at_] <= u'9')
            ++at_;
        return at_ > from;
    }

    // Checks the form without converting, so no precision is lost. For "-1.5e3" it passes the
    // sign, 1, .5 and e3, and stores those six characters.
    std::optional<TJSONValue> NumberValue()
    {
        const qsizetype from = at_;
        if (at_ < s_.size() && s_[at_] == u'-')
            ++at_;
        // A leading zero stands alone: "01" ends here after the 0, and the 1 left over makes the
        // caller fail.
        if (at_ < s_.size() && s_[at_] == u'0')
            ++at_;
        else if (!Digits())
            return std::nullopt;
        if (at_ < s_.size() && s_[at_] == u'.') {
            ++at_;
            if (!Digits())
                return std::nullopt;
        }
        if (at_ < s_.size() && (s_[at_] == u'e' || s_[at_] == u'E')) {
            ++at_;
            if (at_ < s_.size() && (s_[at_] == u'+' || s_[at_] == u'-'))
                ++at_;
            if (!Digits())
                return std::nullopt;
        }
        return TJSONValue::Number(s_.mid(from, at_ - from));
    }

    int Hex4()
    {
        if (at_ + 4 > s_.size())
            return -1;
        bool ok = false;
        const int value = s_.mid(at_, 4).toInt(&ok, 16);
        if (!ok)
            return -1;
        at_ += 4;
        return value;
    }

    std::optional<QString> StringText()
    {
        if (at_ >= s_.size() || s_[at_] != u'"')
            return std::nullopt;
        ++at_;
        QString out;
        while (at_ < s_.size()) {
            const QChar c = s_[at_++];
            if (c == u'"')
                return out;
            // Control characters must be escaped inside a string; a raw line break refuses the
            // text.
            if (c.unicode() < 0x20)
                return std::nullopt;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size())
                return std::nullopt;
            const QChar e = s_[at_++];
            switch (e.unicode()) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                const int code = Hex4();
                if (code < 0)
                    return std::nullopt;
                out += QChar(char16_t(code));
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    // A reference, not a copy: the text must outlive the parser, as it does within ParseJSONValue.
    const QString& s_;
    qsizetype at_ = 0;
};

void WriteString(const QString& text, QString& out)
{
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

// Appends to out, so nested values build one string. It calls itself for each element and pair
// value.
void Write(const TJSONValue& v, QString& out)
{
    switch (v.Type()) {
    case TJSONValue::Kind::Null:
        out += QStringLiteral("null");
        break;
    case TJSONValue::Kind::Boolean:
    case TJSONValue::Kind::Number:
        out += v.Value();
        break;
    case TJSONValue::Kind::String:
        WriteString(v.Value(), out);
        break;
    case TJSONValue::Kind::Array: {
        out += u'[';
        bool first = true;
        for (const TJSONValue& item : v.Items()) {
            // exchange returns true only for the first element, so commas go between elements and
            // none trails.
            if (!std::exchange(first, false))
                out += u',';
            Write(item, out);
        }
        out += u']';
        break;
    }
    case TJSONValue::Kind::Object: {
        out += u'{';
        bool first = true;
        for (const TJSONPair& pair : v.Pairs()) {
            if (!std::exchange(first, false))
                out += u',';
            WriteString(pair.Name, out);
            out += u':';
            Write(pair.Value, out);
        }
        out += u'}';
        break;
    }
    }
}

} // namespace

TJSONValue TJSONValue::String(const QString& value)
{
    TJSONValue v;
    v.kind_ = Kind::String;
    v.text_ = value;
    return v;
}

// The text is not checked and ToJSON writes it without quotes, so the caller must pass a valid
// literal.
TJSONValue TJSONValue::Number(const QString& number)
{
    TJSONValue v;
    v.kind_ = Kind::Number;
    v.text_ = number;
    return v;
}

TJSONValue TJSONValue::Boolean(bool value)
{
    TJSONValue v;
    v.kind_ = Kind::Boolean;
    v.text_ = value ? QStringLiteral("true") : QStringLiteral("false");
    return v;
}

TJSONValue TJSONValue::Array()
{
    TJSONValue v;
    v.kind_ = Kind::Array;
    return v;
}

TJSONValue TJSONValue::Object()
{
    TJSONValue v;
    v.kind_ = Kind::Object;
    return v;
}

QString TJSONValue::Value() const
{
    return text_;
}

// A linear search. The pointer goes into pairs_, so a later AddPair on this object may invalidate
// it.
const TJSONValue* TJSONValue::Find(const QString& name) const
{
    for (const TJSONPair& pair : pairs_)
        if (pair.Name == name)
            return &pair.Value;
    return nullptr;
}

TJSONValue& TJSONValue::AddPair(const QString& name, TJSONValue value)
{
    pairs_.push_back({name, std::move(value)});
    return *this;
}

TJSONValue& TJSONValue::Add(TJSONValue value)
{
    items_.push_back(std::move(value));
    return *this;
}

QString TJSONValue::ToJSON() const
{
    QString out;
    Write(*this, out);
    return out;
}

std::optional<TJSONValue> ParseJSONValue(const QString& text)
{
    return Parser(text).Whole();
}

} // namespace net
