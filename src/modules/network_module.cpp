// The module "network": HTTP through Qt's network access.
#include "common/on_demand.h"
#include "output/sms/http_post.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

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
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = network->post(request, body);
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
        answer.networkFailed = reply->error() != QNetworkReply::NoError;
        answer.failure = reply->errorString();
        return answer;
    }
};

QtHttpPost httpPost;

} // namespace

extern "C" PATHLAB_MODULE_ENTRY(HttpPost, httpPost)
