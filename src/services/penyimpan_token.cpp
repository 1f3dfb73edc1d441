#include "services/penyimpan_token.h"

#include <QTimer>

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

namespace lotwise {

namespace {

const QString kLayanan = QStringLiteral("Lotwise");
const QString kKunci = QStringLiteral("session-token");
// A credential store that does not answer (a stuck session bus) must not hold up start-up.
constexpr auto kBatas = std::chrono::seconds(5);

// Runs a keychain job until it finishes; false when it did not answer in time. A job that
// answered is deleted by the caller; one that did not deletes itself when it finally does.
QCoro::Task<bool> jalankan(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    // Started from the event loop, after we wait for its signal: a job may finish at once.
    QTimer::singleShot(0, job, &QKeychain::Job::start);
    const auto hasil = co_await qCoro(job, &QKeychain::Job::finished, kBatas);
    if (!hasil) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return false;
    }
    co_return true;
}

class PenyimpanSistem final : public PenyimpanToken {
public:
    QCoro::Task<std::optional<QString>> baca() override
    {
        auto *job = new QKeychain::ReadPasswordJob(kLayanan);
        job->setKey(kKunci);
        if (!co_await jalankan(job))
            co_return std::nullopt;
        std::optional<QString> token;
        if (job->error() == QKeychain::NoError)
            token = job->textData();
        job->deleteLater();
        co_return token;
    }

    QCoro::Task<bool> tulis(QString token) override
    {
        auto *job = new QKeychain::WritePasswordJob(kLayanan);
        job->setKey(kKunci);
        job->setTextData(token);
        if (!co_await jalankan(job))
            co_return false;
        const bool ok = job->error() == QKeychain::NoError;
        job->deleteLater();
        co_return ok;
    }

    QCoro::Task<bool> hapus() override
    {
        auto *job = new QKeychain::DeletePasswordJob(kLayanan);
        job->setKey(kKunci);
        if (!co_await jalankan(job))
            co_return false;
        const bool ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        job->deleteLater();
        co_return ok;
    }
};

std::unique_ptr<PenyimpanToken> &penyimpan()
{
    static std::unique_ptr<PenyimpanToken> p = std::make_unique<PenyimpanSistem>();
    return p;
}

} // namespace

PenyimpanToken &PenyimpanToken::aktif()
{
    return *penyimpan();
}

void PenyimpanToken::aturUntukUji(std::unique_ptr<PenyimpanToken> baru)
{
    penyimpan() = baru ? std::move(baru) : std::make_unique<PenyimpanSistem>();
}

} // namespace lotwise
