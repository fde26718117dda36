/*
 * Builds a form with three password pairs and keeps it open until they pass. OK goes to accept(),
 * which runs the checks in order and either shows the first problem in the red label or closes the
 * dialog as accepted. The caller runs the dialog and then takes the values from passwords(), which
 * reads them straight from the boxes.
 */
#include "app/first_run_dialog.h"

#include "data/provisioning.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

static QLineEdit *passwordBox(const QString &name)
{
    // Made without a parent; the box gets the dialog as its owner when the form layout is added to
    // the dialog's layout.
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

FirstRunDialog::FirstRunDialog(QWidget *parent)
    : QDialog(parent), m_admin(passwordBox("admin")), m_adminAgain(passwordBox("adminAgain")),
      m_super(passwordBox("super")), m_superAgain(passwordBox("superAgain")), m_bill(passwordBox("bill")),
      m_billAgain(passwordBox("billAgain")), m_problem(new QLabel)
{
    setObjectName(QStringLiteral("FirstRunDialog"));
    setWindowTitle(tr("New installation"));
    auto *intro = new QLabel(tr("This is a new data folder. Choose the passwords of the first two users:\n"
                                "%1 (user master, bill edit, registers) and %2 (configuration, printers, backup).")
                                 .arg(QLatin1String(provisioning::FirstAdministrator),
                                      QLatin1String(provisioning::FirstSuperUser)));
    auto *form = new QFormLayout;
    form->addRow(tr("%1 password").arg(QLatin1String(provisioning::FirstAdministrator)), m_admin);
    form->addRow(tr("%1 password again").arg(QLatin1String(provisioning::FirstAdministrator)), m_adminAgain);
    form->addRow(tr("%1 password").arg(QLatin1String(provisioning::FirstSuperUser)), m_super);
    form->addRow(tr("%1 password again").arg(QLatin1String(provisioning::FirstSuperUser)), m_superAgain);
    form->addRow(tr("Bill-number password (may stay empty)"), m_bill);
    form->addRow(tr("Bill-number password again"), m_billAgain);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Connected to the override below, so a click on OK closes the dialog only after the checks
    // pass.
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstRunDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FirstRunDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

std::optional<QString> FirstRunDialog::problem(const QString &password, const QString &again, const QString &user)
{
    // Emptiness is tested before equality, because two empty boxes are equal and would otherwise
    // pass.
    if (password.isEmpty())
        return tr("Type a password for %1.").arg(user);
    if (password != again)
        return tr("The two passwords of %1 differ.").arg(user);
    return std::nullopt;
}

void FirstRunDialog::accept()
{
    auto wrong = problem(m_admin->text(), m_adminAgain->text(), QLatin1String(provisioning::FirstAdministrator));
    if (!wrong)
        wrong = problem(m_super->text(), m_superAgain->text(), QLatin1String(provisioning::FirstSuperUser));
    // This pair does not go through problem(), since it may be empty: "" twice passes, "" and "x"
    // differ.
    if (!wrong && m_bill->text() != m_billAgain->text())
        wrong = tr("The two bill-number passwords differ.");
    // Returning without the base call keeps the dialog open with the typed text intact.
    if (wrong) {
        m_problem->setText(*wrong);
        return;
    }
    QDialog::accept();
}

std::optional<FirstRunDialog::Passwords> FirstRunDialog::passwords() const
{
    // The result is Rejected until acceptance, so a cancelled or never run dialog gives no
    // passwords.
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return Passwords{m_admin->text(), m_super->text(), m_bill->text()};
}
