#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QLabel;

// Asks, on a new installation, for the passwords of the first administrator
// (ADMIN) and the first super user (SUPER), and for the password that unlocks
// the bill number, each typed twice; only the last may be left empty.
class FirstRunDialog : public QDialog
{
    Q_OBJECT
public:
    struct Passwords
    {
        QString admin;
        QString super;
        QString bill;
    };

    explicit FirstRunDialog(QWidget *parent = nullptr);
    std::optional<Passwords> passwords() const;

    // What is wrong with the typed passwords, or nothing.
    static std::optional<QString> problem(const QString &password, const QString &again, const QString &user);

    void accept() override;

private:
    QLineEdit *m_admin, *m_adminAgain, *m_super, *m_superAgain, *m_bill, *m_billAgain;
    QLabel *m_problem;
};
