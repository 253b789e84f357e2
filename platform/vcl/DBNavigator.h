#pragma once

#include "vcl/WinControl.h"

#include "data/DataLink.h"

#include <QFlags>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace data {
class TDataSet;
class TDataSource;
} // namespace data

namespace vcl {

enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
using TNavButtonSet = QList<TNavigateBtn>;
using TNavClickEvent = std::function<void(TObject* sender, TNavigateBtn button)>;

// The row of buttons that moves through and edits a data source's dataset
// (the VCL's TDBNavigator). Each button is enabled as the dataset's state
// allows; Delete asks first when ConfirmDelete. BeforeAction runs before a
// button's action (EAbort there stops it), OnClick after it.
class TDBNavigator : public QWidget, public TWinControl
{
public:
    explicit TDBNavigator(rtl::TComponent* owner);
    ~TDBNavigator() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDBNavigator"); }

    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    TNavButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(const TNavButtonSet& buttons);
    bool ConfirmDelete = true;

    // The button a user clicks (also from code, as the VCL's BtnClick).
    void BtnClick(TNavigateBtn button);
    bool ButtonEnabled(TNavigateBtn button) const;
    QToolButton* Button(TNavigateBtn button) const;

    TNavClickEvent BeforeAction;
    // The VCL's OnClick of a navigator names the button (it hides TControl::OnClick).
    TNavClickEvent OnClick;

private:
    class Link;
    friend class Link;

    void updateButtons();
    data::TDataSet* dataSet() const;

    std::unique_ptr<Link> link_;
    QList<QToolButton*> buttons_;
    TNavButtonSet visible_;
};

} // namespace vcl
