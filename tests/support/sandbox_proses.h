#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

namespace lotwise::uji {

// The real sandbox server as a child process on free loopback ports, for end-to-end tests.
class ProsesSandbox {
public:
    ProsesSandbox();
    ~ProsesSandbox();
    ProsesSandbox(const ProsesSandbox &) = delete;
    ProsesSandbox &operator=(const ProsesSandbox &) = delete;

    // Starts it and waits for its ready line; false (with the reason in galat()) when it did not start.
    bool mulai();
    // Stops it, as a server that went away: the client's requests then fail to connect.
    void berhenti();
    QString alamatKavera() const;     // "http://127.0.0.1:<port>/api"
    QString alamatWeb() const;        // "http://127.0.0.1:<port>"
    QString alamatPendamping() const; // "http://127.0.0.1:<port>"
    QString galat() const { return _galat; }
    QByteArray log() const { return _stderr; }
    // Before mulai(): the sandbox notes every request it answers in log() ("[name] GET /path 200"),
    // so that a test can see which requests reached it.
    void setCatatPermintaan(bool catat) { _catatPermintaan = catat; }
    // How many requests of `metode` to a path starting with `awalan` the sandbox has answered
    // (with setCatatPermintaan on).
    int jumlahPermintaan(const QByteArray &metode, const QByteArray &awalan);

    // The sandbox's test hooks (synchronous, loopback): revoke every session, offer a release,
    // emit an event to the open streams of a company.
    bool cabut();
    // New bookings and contracts and cancellation saves wait this long before they are handled
    // (0: not at all).
    bool tunda(int ms);
    bool rilis(const QString &versi, int build, bool salah);
    bool kabar(const QString &company, const QString &event, const QByteArray &data);
    // How the follow-up notes service answers from now on: "gagal" (503), "bukan_json" (200 with
    // a body that is not JSON) or "normal".
    bool timRusak(const QString &cara);
    // Closes every event stream and keeps the sessions (the clients reconnect with their tokens).
    bool putus();
    // The employee's job title from now on, for the sign-ins to come and the sessions open now.
    bool jabatan(const QString &kry, const QString &jabatan);
    // How chat sends are answered from now on: "hilang" (stored and pushed, then 503), "gagal"
    // (503, nothing stored) or "normal".
    bool chatRusak(const QString &cara);
    // The ke-th legal paper save from now on is refused with `pesan` (ke 0: none is).
    bool tolakBerkas(int ke, const QString &pesan = QString());
    // The ke-th request from now on to the Kavera path `path` ("Ppn/create") is refused with
    // `pesan` (the sandbox's own text when empty), once; ke 0: none is.
    bool tolakJalur(const QString &path, int ke, const QString &pesan = QString());
    // The next write to `path` ("Booking/create", "api/kwitansi/KRS") is stored, then its
    // connection closed without an answer.
    bool putusJawaban(const QString &path);
    // How many armed writes have not come yet (-1 when the sandbox did not answer).
    int putusMenunggu();
    // The fields of every Kavera request to `path` ("Item_rab/update_rab_proyek") since the start,
    // in arrival order, each as (name, value) pairs in the order sent (a file part's value is "@"
    // and its file name); none when the sandbox did not answer.
    QList<QList<QPair<QString, QString>>> kiriman(const QString &path);
    // How every activity-log read is answered from now on: "gagal" (500 with a message), "html"
    // (404 with a page of mark-up), "status_false" (200, status false), "besar" (a little over
    // 100 MiB of entries) or "normal".
    bool logRusak(const QString &cara);
    // The log becomes the written entries and `jumlah` ordinary ones of `pengguna` people over the
    // last 30 days (pengguna 0: the seed's usual month).
    bool logBesar(int jumlah = 20000, int pengguna = 40);
    // Every activity-log read since the start, oldest first: (user name, dari, sampai).
    QList<QStringList> bacaLog();
    // The next request to `path` (a Kavera path such as "Booking/getAll", or "api/log/KRS") is
    // refused as Kavera refuses (HTTP 200, status false, `pesan`; the sandbox's text when empty).
    // With `medan`, only the next one whose field of that name is exactly `nilai` (one cluster's
    // read of "Monitoring_sasaran_akad/get_all").
    bool tolakSekali(const QString &path, const QString &pesan = QString(), const QString &medan = QString(),
                     const QString &nilai = QString());

private:
    bool _post(const QString &path, const QByteArray &body = {});

    QProcess _proses;
    int _portKavera = 0;
    int _portPendamping = 0;
    QString _galat;
    QByteArray _stderr;
    bool _catatPermintaan = false;
};

} // namespace lotwise::uji
