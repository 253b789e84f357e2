/*
 * Declares a decorative control whose look comes from two enum values, turned into QFrame settings
 * again after each change.
 */
#pragma once

#include "vcl/Control.h"

#include <QFrame>

namespace vcl {

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A line or a frame.
class TBevel : public QFrame, public TControl
{
public:
    explicit TBevel(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TBevel"); }

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    void Apply();

    // Together the two starting values give a sunken box before a setter has run.
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace vcl
