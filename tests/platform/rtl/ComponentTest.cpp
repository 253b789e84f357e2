/*
 * Exercises ownership of components, which runs beside Qt's own tree of parents and children. Two
 * small classes, one on QObject and one on QWidget, register with an owner when built and write
 * their name to a shared log when destroyed, so a test can compare the exact order of deletion.
 * The tests build components whose owner and Qt parent agree, differ or are missing, delete one
 * side, and check that nothing dies twice and that the owner's list drops what is gone.
 */
#include "support/QtPrinters.h"

#include "rtl/Component.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace rtl;

namespace {

// Each test component writes "~name" into the log when it is destroyed.
class TTestComponent : public QObject, public TComponent
{
public:
    TTestComponent(TComponent* owner, QObject* parent, const QString& name, QStringList* log = nullptr)
        : QObject(parent)
        , TComponent(owner)
        , log_(log)
    {
        setObjectName(name);
        // Called from the constructor body, where virtual calls already reach the overrides of
        // this class. From the TComponent constructor they would not.
        RegisterWithOwner();
    }
    ~TTestComponent() override
    {
        // The body runs before the base destructors, so objectName() still works and an owner logs
        // itself ahead of the components it frees.
        if (log_)
            log_->append(u'~' + objectName());
    }
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTestComponent"); }

private:
    // Not owned and may be null. The tests declare the list before the components, so it outlives
    // them.
    QStringList* log_;
};

class TTestControl : public QWidget, public TComponent
{
public:
    TTestControl(TComponent* owner, QWidget* parent, const QString& name, QStringList* log = nullptr)
        : QWidget(parent)
        , TComponent(owner)
        , log_(log)
    {
        setObjectName(name);
        RegisterWithOwner();
    }
    ~TTestControl() override
    {
        if (log_)
            log_->append(u'~' + objectName());
    }
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTestControl"); }

private:
    QStringList* log_;
};

TEST(Component, ComponentsInCreationOrderAndFindComponent)
{
    TTestComponent owner(nullptr, nullptr, QStringLiteral("F_Owner"));
    auto* query = new TTestComponent(&owner, &owner, QStringLiteral("Q_Pedido"));
    auto* source = new TTestComponent(&owner, &owner, QStringLiteral("DS_Pedido"));
    auto* unnamed = new TTestComponent(&owner, &owner, QString());
    EXPECT_EQ(owner.Components(), (QList<TComponent*>{query, source, unnamed}));
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(query->Owner(), &owner);
    EXPECT_EQ(owner.Owner(), nullptr);
    // The lookup ignores case: "q_pedido" finds Q_Pedido.
    EXPECT_EQ(owner.FindComponent(QStringLiteral("q_pedido")), query);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("DS_PEDIDO")), source);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Q_Cliente")), nullptr);
    // An empty name finds nothing, although the list holds a component without a name.
    EXPECT_EQ(owner.FindComponent(QString()), nullptr);
    // Only what this component owns, not what its components own.
    auto* grandchild = new TTestComponent(query, query, QStringLiteral("Q_Item"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Q_Item")), nullptr);
    EXPECT_EQ(query->FindComponent(QStringLiteral("Q_Item")), grandchild);
}

TEST(Component, NameIsTheObjectName)
{
    TTestComponent c(nullptr, nullptr, QStringLiteral("B_Novo"));
    EXPECT_EQ(c.Name(), QStringLiteral("B_Novo"));
    c.SetName(QStringLiteral("B_Gravar"));
    EXPECT_EQ(c.objectName(), QStringLiteral("B_Gravar"));
    EXPECT_EQ(c.Name(), QStringLiteral("B_Gravar"));
}

TEST(Component, NovoMakesANamedComponentOfItsOwner)
{
    TTestComponent owner(nullptr, nullptr, QStringLiteral("F_Owner"));
    // The constructor receives an empty name here, so the expected one can come only from the
    // second argument of Novo. The component registers before it is named, and the lookup below
    // must still find it.
    auto* query = Novo<TTestComponent>(&owner, QStringLiteral("Q_Pedido"), &owner, QString());
    EXPECT_EQ(query->Name(), QStringLiteral("Q_Pedido"));
    EXPECT_EQ(query->Owner(), &owner);
    EXPECT_EQ(query->parent(), &owner);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Q_Pedido")), query);
}

TEST(Component, OwnerDeletesWhatItOwnsLastCreatedFirst)
{
    QStringList log;
    auto* owner = new TTestComponent(nullptr, nullptr, QStringLiteral("owner"), &log);
    new TTestComponent(owner, owner, QStringLiteral("a"), &log);
    new TTestComponent(owner, nullptr, QStringLiteral("b"), &log); // owned, without a Qt parent
    new TTestComponent(owner, owner, QStringLiteral("c"), &log);
    delete owner;
    // Reverse order of creation, with b in its place although it has no Qt parent. Deletion by
    // QObject alone would miss b and take a before c.
    EXPECT_EQ(log, QStringList({"~owner", "~c", "~b", "~a"}));
}

TEST(Component, OwnedComponentDeletedEarlyLeavesItsOwner)
{
    QStringList log;
    auto* owner = new TTestComponent(nullptr, nullptr, QStringLiteral("owner"), &log);
    auto* a = new TTestComponent(owner, owner, QStringLiteral("a"), &log);
    auto* b = new TTestComponent(owner, nullptr, QStringLiteral("b"), &log);
    delete b;
    // If b stayed in the list, deleting the owner would delete it a second time.
    EXPECT_EQ(owner->Components(), QList<TComponent*>{a});
    EXPECT_EQ(owner->FindComponent(QStringLiteral("b")), nullptr);
    delete owner;
    EXPECT_EQ(log, QStringList({"~b", "~owner", "~a"}));
}

TEST(Component, DeletedByAnotherQtParentLeavesItsOwner)
{
    QStringList log;
    TTestComponent owner(nullptr, nullptr, QStringLiteral("owner"));
    auto* holder = new QObject;
    new TTestComponent(&owner, holder, QStringLiteral("held"), &log);
    // The Qt parent dies first while the owner lives on, so the component has to take itself off
    // the owner's list.
    delete holder;
    EXPECT_EQ(log, QStringList({"~held"}));
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, OwnerDeletesAWidgetThatLivesUnderAnotherParent)
{
    QStringList log;
    auto panel = std::make_unique<QWidget>(); // not a component, outlives the owner
    auto* form = new TTestControl(nullptr, nullptr, QStringLiteral("F_Form"), &log);
    // The QPointer turns null when the widget is destroyed, which lets the test look at it after
    // the form is gone.
    QPointer<TTestControl> edit = new TTestControl(form, panel.get(), QStringLiteral("E_Cliente"), &log);
    EXPECT_EQ(edit->parentWidget(), panel.get());
    delete form;
    EXPECT_TRUE(edit.isNull());
    EXPECT_TRUE(panel->children().isEmpty());
    EXPECT_EQ(log, QStringList({"~F_Form", "~E_Cliente"}));
}

TEST(Component, WidgetTreeOwnedByTheFormIsDeletedOnce)
{
    // The form owns a panel and the edits inside it; deleting the panel takes
    // the edits along, which must leave the form's list before it goes on.
    QStringList log;
    auto* form = new TTestControl(nullptr, nullptr, QStringLiteral("F_Form"), &log);
    auto* panel = new TTestControl(form, form, QStringLiteral("P_Dados"), &log);
    new TTestControl(form, panel, QStringLiteral("E_Um"), &log);
    new TTestControl(form, panel, QStringLiteral("E_Dois"), &log);
    auto* button = new TTestControl(form, form, QStringLiteral("B_Ok"), &log);
    EXPECT_EQ(form->ComponentCount(), 4);
    // The form's list is P_Dados, E_Um, E_Dois, B_Ok and is freed from the end. Both edits are
    // gone by the time the panel's turn comes, so Qt finds no children left to delete in it.
    delete form;
    EXPECT_EQ(log, QStringList({"~F_Form", "~B_Ok", "~E_Dois", "~E_Um", "~P_Dados"}));
    Q_UNUSED(button);
}

TEST(Component, PanelDeletedByTheCodeTakesItsOwnedChildrenOutOfTheList)
{
    QStringList log;
    TTestControl form(nullptr, nullptr, QStringLiteral("F_Form"));
    auto* panel = new TTestControl(&form, &form, QStringLiteral("P_Dados"), &log);
    new TTestControl(&form, panel, QStringLiteral("E_Um"), &log);
    auto* kept = new TTestControl(&form, &form, QStringLiteral("B_Ok"), &log);
    // Here the panel goes first and Qt deletes E_Um as its child, hence the panel's name ahead of
    // the edit's in the log. Of the three components the form owned, B_Ok remains.
    delete panel;
    EXPECT_EQ(form.Components(), QList<TComponent*>{kept});
    EXPECT_EQ(log, QStringList({"~P_Dados", "~E_Um"}));
}

TEST(Component, NestedOwnersFreeTheirOwnComponents)
{
    QStringList log;
    auto* form = new TTestComponent(nullptr, nullptr, QStringLiteral("form"), &log);
    auto* frame = new TTestComponent(form, nullptr, QStringLiteral("frame"), &log);
    new TTestComponent(frame, nullptr, QStringLiteral("inner"), &log);
    new TTestComponent(form, frame, QStringLiteral("owned-by-form-under-frame"), &log);
    // The form's list holds the frame and the component under it, and the later one goes first.
    // The inner component is on the frame's list, so it is freed while the frame is being
    // destroyed.
    delete form;
    EXPECT_EQ(log, QStringList({"~form", "~owned-by-form-under-frame", "~frame", "~inner"}));
}

} // namespace
