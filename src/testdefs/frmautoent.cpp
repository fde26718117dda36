/*
 * Lays out ten buttons in two rows of five and ties those named by a template to the loading of
 * that template into the program database. Captions, object names and the Command array share one
 * order, which the constructor relies on to find a template's button.
 */
#include "testdefs/frmautoent.h"

#include "data/database_roles.h"
#include "testdefs/template_loader.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QGridLayout>
#include <QPushButton>

FRMAUTOENT::FRMAUTOENT(Context &context) : FormBase(context, QStringLiteral("FRMAUTOENT"))
{
    setWindowTitle(QStringLiteral("AUTOENT"));
    const QStringList captions{"BIOENT",  "BLDENT", "BONENT", "CSFENT", "CULTENT",
                               "HISTROENT", "SEMENT", "STLENT", "URENT",  "WIDENT"};
    auto *layout = new QGridLayout(this);
    for (int k = 1; k <= 10; ++k) {
        auto *button = new QPushButton(captions.at(k - 1), this);
        button->setObjectName(QStringLiteral("Command%1").arg(k));
        layout->addWidget(button, (k - 1) / 5, (k - 1) % 5);
        Command[size_t(k)] = button;
    }
    installConventions();
    // "BLDENT" and "HISTROENT" have no template: they do nothing.
    for (const template_loader::Template &source : template_loader::templates()) {
        // The list counts from 0 and Command from 1: "CULTENT" is caption 4, so its button is
        // Command[5].
        QPushButton *button = Command[size_t(captions.indexOf(source.button) + 1)];
        // The template is captured by value, because the loop's reference is gone when the button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, source] {
            Context &c = this->context();
            const bool loaded = guarded(c.messages, [&] { template_loader::load(c.databases.program(), source); });
            if (loaded && source.button == QLatin1String("BIOENT"))
                c.messages.inform(QStringLiteral("DATA IS TRANSFERED"));
        });
    }
}
