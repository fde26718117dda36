// The module "network": HTTP through Qt's network access.
#include "common/on_demand.h"
#include "output/sms/http_post.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

// The redirects that ask for the same request again, method and body
// unchanged; any other (301, 302, 303: fetch the page instead) would lose
// the form, so the answer stands as it came.
bool keepsTheRequest(int status)
{
    return status == 307 || status == 308;
}

// Where a redirect that keeps the request may lead: a web address, never
// from an encrypted one to a plain one.
bool mayFollow(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return !(from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && scheme == QLatin1String("http"));
}

class QtHttpPost : public HttpPost
{
public:
    HttpAnswer postForm(QNetworkAccessManager *network, const QUrl &url, const QByteArray &body,
                        int timeoutMs) override
    {
        std::unique_ptr<QNetworkAccessManager> own;
        if (!network) {
            own = std::make_unique<QNetworkAccessManager>();
            network = own.get();
        }
        // The redirects followed are followed here, each one posting the form
        // again, all within the one time-out.
        constexpr int MostRedirects = 5;
        const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
        QUrl target = url;
        HttpAnswer answer;
        for (int redirects = 0;; ++redirects) {
            answer = postOnce(*network, target, body, int(qMax<qint64>(0, deadline.remainingTime())));
            const bool redirected = !answer.timedOut && answer.status.isValid() && keepsTheRequest(answer.status.toInt());
            if (!redirected || redirects == MostRedirects || !answer.redirectedTo.isValid()
                || !mayFollow(target, answer.redirectedTo))
                return answer;
            target = answer.redirectedTo;
        }
    }

private:
    static HttpAnswer postOnce(QNetworkAccessManager &network, const QUrl &url, const QByteArray &body, int timeoutMs)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network.post(request, body);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        HttpAnswer answer;
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            answer.timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        timer.stop();

        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply,
                                                                               [](QNetworkReply *r) { r->deleteLater(); });
        if (answer.timedOut)
            return answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        answer.body = QString::fromUtf8(reply->readAll());
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (location.isValid())
            answer.redirectedTo = url.resolved(location);
        answer.networkFailed = reply->error() != QNetworkReply::NoError;
        answer.failure = reply->errorString();
        return answer;
    }
};

QtHttpPost httpPost;

} // namespace

extern "C" PATHLAB_MODULE_ENTRY(HttpPost, httpPost)
