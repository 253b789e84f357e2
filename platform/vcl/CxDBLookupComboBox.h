#pragma once

#include "vcl/CxCustomEdit.h"

#include <QComboBox>

namespace vcl {

// The grid pack's lookup combo bound to a field (TcxDBLookupComboBox): its
// value is the key (Properties.KeyFieldNames) of a row of the list source;
// it shows that row's list field. Choosing a row stores its key at once.
class TcxDBLookupComboBox : public QComboBox, public TcxCustomEdit
{
public:
    explicit TcxDBLookupComboBox(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxDBLookupComboBox"); }
    TcxLookupComboBoxProperties* Properties() const
    {
        return static_cast<TcxLookupComboBoxProperties*>(EditProperties());
    }

    // What the user does: picks a row of the list.
    void ChooseRow(int listRow);
    QString DisplayText() const override;
    // Reads the list rows again (the list opens with the rows of the moment).
    void RefreshList();

    void showPopup() override;

protected:
    void ShowValue() override;
    QString GetControlText() const override { return DisplayText(); }
    void SetControlText(const QString&) override { }
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    bool syncing_ = false;
};

} // namespace vcl
