#pragma once

#include "report/TextItem.h"

namespace report {

// A text of several lines. With WordWrap the lines break at the item's
// width; with Stretch the item grows to show them all and its band grows with
// it, otherwise lines beyond the item's height are left out.
class Memo : public TextItem
{
public:
    using TextItem::TextItem;

    QString Lines;
    bool WordWrap = true;
    bool Stretch = true;

    QString PrintText(const PrintContext& context) const override;
    double PrintHeight(const PrintContext& context, const QString& text) const override;
    void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const override;

private:
    QStringList WrappedLines(const PrintContext& context, const QString& text) const;
};

} // namespace report
