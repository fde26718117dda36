#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QLabel;

// Asks, on a new installation, for the passwords of the first administrator
// (ADMIN) and the first super user (SUPER), each typed twice.
class FirstRunDialog : public QDialog
{
    Q_OBJECT
public:
    struct Passwords
    {
        QString admin;
        QString super;
    };

    explicit FirstRunDialog(QWidget *parent = nullptr);
    std::optional<Passwords> passwords() const;

    // What is wrong with the typed passwords, or nothing.
    static std::optional<QString> problem(const QString &password, const QString &again, const QString &user);

    void accept() override;

private:
    QLineEdit *m_admin, *m_adminAgain, *m_super, *m_superAgain;
    QLabel *m_problem;
};
