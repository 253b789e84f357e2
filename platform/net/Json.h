#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace net {

struct TJSONPair;

// A JSON value whose objects keep their pairs in the order written or added,
// as the host's JSON classes do (QJsonObject sorts them by name). Numbers keep
// the text they were written with.
class TJSONValue
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    TJSONValue() = default;
    static TJSONValue String(const QString& value);
    // number: a JSON number literal ("12", "-1.5e3").
    static TJSONValue Number(const QString& number);
    static TJSONValue Boolean(bool value);
    static TJSONValue Array();
    static TJSONValue Object();

    Kind Type() const { return kind_; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }

    // The text of a scalar: a string's value, a number as written, "true" or
    // "false"; empty for null, arrays and objects.
    QString Value() const;

    // An object's pairs in order; an array's elements.
    const std::vector<TJSONPair>& Pairs() const { return pairs_; }
    const std::vector<TJSONValue>& Items() const { return items_; }
    // The value of an object's first pair of that name (exact); nullptr when none.
    const TJSONValue* Find(const QString& name) const;

    // Adds a pair at the end of an object; returns the object.
    TJSONValue& AddPair(const QString& name, TJSONValue value);
    TJSONValue& AddPair(const QString& name, const QString& value) { return AddPair(name, String(value)); }
    // Adds an element at the end of an array; returns the array.
    TJSONValue& Add(TJSONValue value);

    // Compact JSON text, pairs in their order.
    QString ToJSON() const;

private:
    Kind kind_ = Kind::Null;
    QString text_;
    std::vector<TJSONPair> pairs_;
    std::vector<TJSONValue> items_;
};

struct TJSONPair
{
    QString Name;
    TJSONValue Value;
};

// The value of a whole JSON text; nullopt when the text is not JSON (an HTML
// page, a body cut short, garbage) or nests deeper than 256 levels.
std::optional<TJSONValue> ParseJSONValue(const QString& text);

} // namespace net
