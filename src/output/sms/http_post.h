#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>

class QNetworkAccessManager;

// What came back from a form posted over HTTP.
struct HttpAnswer
{
    bool timedOut = false;
    QVariant status; // the HTTP status code; invalid when none came
    QString reason;  // the status's phrase
    QString body;
    QUrl redirectedTo; // where a redirect pointed, when the answer is one
    bool networkFailed = false;
    QString failure; // the network's description of its failure
};

// Posting a form over HTTP, in the module "network" loaded on first use.
class HttpPost
{
public:
    virtual ~HttpPost() = default;
    // Posts `body` (form-encoded) to `url` through `network`, or through a
    // network access of its own when null, and waits for the answer (user
    // input is held back meanwhile) up to `timeoutMs`. A redirect that asks
    // for the same request again (307, 308) is followed, posting the form
    // again; any other is the answer.
    virtual HttpAnswer postForm(QNetworkAccessManager *network, const QUrl &url, const QByteArray &body,
                                int timeoutMs) = 0;
};
