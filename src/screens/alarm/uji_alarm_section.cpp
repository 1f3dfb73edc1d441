/*
 * Builds a panel for trying out the alarm in two ways: buttons that open a sample alarm on this
 * device, and a section that sends a test to other people's devices and shows the recent history.
 * The sending section keeps its state in a few members and rebuilds its whole content from them
 * after a change, instead of updating single widgets. Server data comes in through one refresh
 * coroutine, started by the constructor, a timer, a notifier and the send itself. When the answer
 * to a send is lost, sending stays locked until a refresh has compared the history with what was
 * known before the send.
 */
#include "screens/alarm/uji_alarm_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/layar_laporan.h"
#include "screens/alarm/pilih_orang_dialog.h"
#include "services/alarm_tim.h"
#include "services/pengaturan_alarm.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "widgets/bilah_progres.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

TeksTema *teks(const QString &s, qreal ukuran, int bobot, WarnaTema warna, int baris = 1)
{
    return new TeksTema(s, GayaTeksTema::dengan(ukuran, bobot, warna, baris));
}

QWidget *transparan(QWidget *w)
{
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// An icon of the icon font in a colour of the theme.
class IkonKecil : public QWidget {
public:
    IkonKecil(const QString &ikon, WarnaTema warna, int ukuran = 20)
        : _ikon(ikon)
        , _warna(warna)
        , _ukuran(ukuran)
    {
        setFixedSize(ukuran, ukuran);
    }

protected:
    // The colour is looked up in the active theme at paint time, not stored, so a repaint after a
    // theme change draws the icon in the new colours.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        lukisIkonMaterial(p, rect(), _ikon, _warna.warna(Tema::aktif().tok()), _ukuran);
    }

private:
    QString _ikon;
    WarnaTema _warna;
    int _ukuran;
};

QString ikonJenis(JenisUji j)
{
    switch (j) {
    case JenisUji::staff:
        return QStringLiteral("alarm");
    case JenisUji::tundaHabis:
        return QStringLiteral("alarm_on");
    case JenisUji::pimpro:
        return QStringLiteral("assignment_late");
    case JenisUji::am:
        return QStringLiteral("campaign");
    case JenisUji::ringkasan:
        return QStringLiteral("insights");
    }
    // Reached only by a value outside the listed kinds; the switch has no default, so a compiler
    // can still warn when a new kind is added without an icon.
    return QStringLiteral("alarm");
}

WarnaTema warnaStatus(uji_alarm::StatusUji::Warna w)
{
    switch (w) {
    case uji_alarm::StatusUji::Warna::peringatan:
        return &Tok::peringatan;
    case uji_alarm::StatusUji::Warna::sukses:
        return &Tok::sukses;
    case uji_alarm::StatusUji::Warna::redup:
        // The muted case shares the return below the switch, which also serves a value outside the
        // enum.
        break;
    }
    return &Tok::teksRedup;
}

} // namespace

// ---- the sending section

int &KirimUji::intervalMs()
{
    // Returned by reference so that a caller can change it. The constructor reads it once, so a
    // new value affects sections created afterwards, not timers already running.
    static int ms = 30'000;
    return ms;
}

KirimUji::KirimUji(UserSession session, QHash<QString, QString> jabatan, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _jabatan(std::move(jabatan))
{
    setObjectName(QStringLiteral("ujiAlarm.kirim"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    // The callback may run when the section is already gone, so it holds a guarded pointer instead
    // of a bare this.
    QPointer<KirimUji> hidup(this);
    _pantauKabar = AlarmTim::kabar.addNotifier([hidup] {
        if (hidup) {
            // A QCoro task starts running when it is called and carries on after its Task object
            // is dropped. Nobody waits for the result here; the coroutine updates the section
            // itself.
            QCoro::Task<void> t = hidup->segarkan();
            Q_UNUSED(t);
        }
    });
    _timer.setInterval(intervalMs());
    connect(&_timer, &QTimer::timeout, this, [this] {
        QCoro::Task<void> t = segarkan();
        Q_UNUSED(t);
    });
    _timer.start();
    // The first build comes before any data, so it shows the loading bar; the refresh below
    // replaces it when the answer arrives.
    _bangun();
    QCoro::Task<void> t = segarkan();
    Q_UNUSED(t);
}

KirimUji::~KirimUji() = default;

void KirimUji::setKepada(QList<OrangAlarm> kepada)
{
    _kepada = std::move(kepada);
    _bangun();
}

void KirimUji::setJenis(JenisUji jenis)
{
    _jenis = jenis;
    _bangun();
}

// Reads users and history, then rebuilds. A failed read keeps the data already shown, and the
// error state appears only if nothing was ever loaded. A pending send check is settled here, but
// only on a successful read: after a failure it stays pending for the next timer tick or the
// "Periksa lagi" button.
QCoro::Task<void> KirimUji::segarkan()
{
    QPointer<KirimUji> hidup(this);
    // The copy lives in the coroutine frame, so it stays valid through the wait even if the
    // section is destroyed meanwhile.
    const UserSession session = _session;
    QCoro::Task<std::optional<DataUji>> t = AlarmTim::dataUji(session);
    std::optional<DataUji> hasil = co_await std::move(t);
    // Members must not be touched after a wait before this test, because the page can close while
    // the request is running.
    if (!hidup)
        co_return;
    if (hasil) {
        _data = std::move(hasil);
        _gagal = false;
        // Must follow the assignment of the new data, which it compares with the snapshot, and
        // precede the rebuild, which draws the recipients and lock it leaves behind.
        _terapkanPeriksa();
    } else if (!_data) {
        _gagal = true;
    }
    _bangun();
}

// Settles a send whose answer was lost. People found in the history are taken out of the selection
// and the others stay chosen for a second try. With three people sent to and two found, the
// message says 2 of 3 and one recipient remains.
void KirimUji::_terapkanPeriksa()
{
    if (!_periksa || !_data)
        return;
    const QSet<QString> sudah = uji_alarm::sudahTerkirim(*_data, _periksa->sebelum, _periksa->jenis, _periksa->kepada);
    // Taken before the reset below, which destroys the recipient list it is counted from.
    const int n = int(_periksa->kepada.size());
    // Lifts the lock on sending. The caller rebuilds afterwards, which enables the button again if
    // recipients remain.
    _periksa.reset();
    if (sudah.isEmpty()) {
        snack::tampil(this,
                      QStringLiteral("Uji belum tercatat di server — penerima masih dipilih, silakan kirim ulang."),
                      snack::Jenis::galat);
        return;
    }
    QList<OrangAlarm> sisa;
    for (const OrangAlarm &o : _kepada)
        if (!sudah.contains(o.id))
            sisa.append(o);
    _kepada = sisa;
    QString pesan = QStringLiteral("Jawaban server tidak sampai, tetapi uji sudah tercatat untuk ") +
                    QString::number(sudah.size()) + QStringLiteral(" dari ") + QString::number(n) +
                    QStringLiteral(" orang — lihat riwayat.");
    if (!sisa.isEmpty())
        pesan += QStringLiteral(" Yang belum tetap dipilih untuk dikirim ulang.");
    snack::tampil(this, pesan);
}

QCoro::Task<void> KirimUji::kirim()
{
    // The same three conditions disable the button; they are repeated here because the coroutine
    // can also be called directly, and a second call during a send or a pending check must do
    // nothing.
    if (_kepada.isEmpty() || _mengirim || _periksa)
        co_return;
    QPointer<KirimUji> hidup(this);
    // Count, kind and ids are fixed before the wait, since the chips can change the members while
    // the request runs. The messages and the later check then describe what was really sent.
    const int n = int(_kepada.size());
    const JenisUji jenis = _jenis;
    QStringList ids;
    for (const OrangAlarm &o : _kepada)
        ids.append(o.id);
    // The history ids known before the request, so that older tests to the same people are not
    // mistaken for this one.
    QSet<QString> sebelum;
    if (_data)
        for (const UjiAlarm &u : _data->uji)
            sebelum.insert(u.id);
    _mengirim = true;
    // Rebuilt before the wait so that the button shows as busy and disabled while the request
    // runs.
    _bangun();
    const UserSession session = _session;
    QCoro::Task<AlarmTim::HasilUji> t = AlarmTim::kirimUji(session, ids, jenis);
    const AlarmTim::HasilUji hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    _mengirim = false;
    if (!hasil.galat) {
        // Cleared on success, so another test needs a fresh choice of recipients; the message
        // below uses the saved count.
        _kepada.clear();
        _bangun();
        snack::tampil(this, uji_alarm::pesanKirim(jenis, n, int(hasil.online.size())));
        QCoro::Task<void> s = segarkan();
        co_await std::move(s);
        co_return;
    }
    if (*hasil.galat == uji_alarm::kTakTerhubung) {
        // The request may have reached the server although its answer did not come back: a
        // second send could ring twice. The history is read first.
        _periksa = Periksa{std::move(sebelum), jenis, ids};
        _bangun();
        snack::tampil(this, *hasil.galat + QStringLiteral(" Riwayat uji diperiksa dulu sebelum kirim ulang."),
                      snack::Jenis::galat);
        QCoro::Task<void> s = segarkan();
        co_await std::move(s);
        co_return;
    }
    // Other errors set no check: the recipients stay chosen and the button is enabled again, so
    // the user can retry at once.
    _bangun();
    snack::tampil(this, *hasil.galat, snack::Jenis::galat);
}

QCoro::Task<void> KirimUji::pilihPenerima()
{
    // The candidates come from the loaded data, so there is nothing to choose from until the first
    // successful read.
    if (!_data)
        co_return;
    QPointer<KirimUji> hidup(this);
    ArgPilihOrang arg;
    arg.judul = QStringLiteral("Penerima uji alarm");
    for (const PenggunaUji &p : _data->pengguna) {
        arg.kandidat.append(OrangAlarm{p.id, p.nama, std::nullopt});
        arg.jabatan.insert(p.id, uji_alarm::keteranganPengguna(p, _jabatan));
    }
    // The match goes by wording, not by the set of online ids: if the ending of the texts given to
    // it is reworded, this test stops matching.
    arg.cocok = [](const QString &sub) { return sub.endsWith(QStringLiteral("online sekarang")); };
    arg.terpilih = _kepada;
    QCoro::Task<std::optional<QList<OrangAlarm>>> t = pilihOrang(this, std::move(arg));
    std::optional<QList<OrangAlarm>> hasil = co_await std::move(t);
    // An empty result leaves the previous selection as it was, unlike an empty list, which clears
    // it.
    if (!hidup || !hasil)
        co_return;
    setKepada(std::move(*hasil));
}

// Swaps in freshly built content and retires the old. Pointers to widgets inside the content must
// therefore not be kept across a call.
void KirimUji::_bangun()
{
    QWidget *baru = _bangunIsi();
    if (_isi) {
        // replaceWidget hands back the old layout item, which the caller owns, but leaves the old
        // widget alive; the two are disposed of separately.
        delete _lapis->replaceWidget(_isi, baru);
        _isi->hide();
        // Deferred because the rebuild is often started by a click on a chip or button inside the
        // old content, whose handler is still on the stack.
        _isi->deleteLater();
    } else {
        _lapis->addWidget(baru);
    }
    // Qt does not show a child at once when it is added to a parent already visible. During
    // construction this is skipped, and the content appears together with the section.
    if (isVisible())
        baru->show();
    _isi = baru;
}

QWidget *KirimUji::_bangunIsi()
{
    auto *w = transparan(new QWidget);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(teks(QStringLiteral("Kirim ke perangkat orang lain"), 15, 600, &Tok::teks));
    v->addWidget(teks(QStringLiteral("Alarm uji coba langsung tampil di HP / PC penerima yang sedang membuka aplikasi. "
                                     "Bila aplikasinya tertutup, uji menunggu 30 menit: tampil saat aplikasi dibuka, "
                                     "atau sebagai notifikasi Android selama jam alarm. Jawaban di layar uji tidak "
                                     "dicatat."),
                      13, 400, &Tok::teksSekunder, 0));
    // Set only while there is no data, and cleared by the first successful read, so it never hides
    // a loaded list.
    if (_gagal) {
        auto *g =
            teks(QStringLiteral("Daftar pengguna aplikasi tidak bisa dimuat dari server."), 13, 500, &Tok::bahaya, 0);
        g->setObjectName(QStringLiteral("ujiAlarm.gagal"));
        v->addWidget(g);
        return w;
    }
    if (!_data) {
        GayaBilahProgres gb;
        gb.tinggi = 3;
        auto *b = new BilahProgres(nullptr, gb);
        b->setTakTentu(true);
        b->setObjectName(QStringLiteral("ujiAlarm.memuat"));
        v->addWidget(b);
        return w;
    }
    QPointer<KirimUji> hidup(this);
    const QSet<QString> online = uji_alarm::online(*_data);

    // Recipients
    auto *penerima = new DeretChip;
    penerima->setObjectName(QStringLiteral("ujiAlarm.penerima"));
    GayaChipPil gOnline;
    gOnline.warnaTitik = WarnaTema(&Tok::sukses);
    for (const OrangAlarm &o : _kepada) {
        const bool on = online.contains(o.id);
        auto *c = new ChipPil(judulKapital(o.nama), false, {}, std::nullopt, {}, on, nullptr,
                              on ? gOnline : GayaChipPil::bawaan());
        c->setObjectName(QStringLiteral("ujiAlarm.penerima.") + o.id);
        // A copy for the handler, since the loop reference does not outlive this build.
        const QString id = o.id;
        c->setAksiHapus([hidup, id] {
            if (hidup)
                hidup->setKepada(pengaturan_alarm::tanpa(hidup->_kepada, id));
        });
        penerima->tambah(c);
    }
    // With no recipients the label tells how many users are online, for example "Pilih penerima (3
    // online)"; otherwise it offers to change the choice.
    auto *pilih = new ChipPil(
        _kepada.isEmpty()
            ? QStringLiteral("Pilih penerima (") + QString::number(online.size()) + QStringLiteral(" online)")
            : QStringLiteral("Ubah penerima"),
        false,
        [hidup] {
            if (hidup) {
                QCoro::Task<void> t = hidup->pilihPenerima();
                Q_UNUSED(t);
            }
        },
        std::nullopt, QStringLiteral("person_add"));
    pilih->setObjectName(QStringLiteral("ujiAlarm.pilih"));
    penerima->tambah(pilih);
    v->addWidget(penerima);

    // Kinds
    auto *jenis = new DeretChip;
    jenis->setObjectName(QStringLiteral("ujiAlarm.jenis"));
    for (JenisUji j : jenis_uji::semua()) {
        auto *c = new ChipPil(
            jenis_uji::label(j), j == _jenis,
            [hidup, j] {
                if (hidup)
                    hidup->setJenis(j);
            },
            std::nullopt, ikonJenis(j));
        c->setObjectName(QStringLiteral("ujiAlarm.jenis.") + jenis_uji::kode(j));
        jenis->tambah(c);
    }
    v->addWidget(jenis);

    // Send
    auto *kirim = new Tombol(
        _kepada.isEmpty()
            ? QStringLiteral("Kirim uji")
            : QStringLiteral("Kirim uji ke ") + QString::number(_kepada.size()) + QStringLiteral(" orang"),
        [hidup] {
            if (hidup) {
                QCoro::Task<void> t = hidup->kirim();
                Q_UNUSED(t);
            }
        },
        nullptr, GayaTombol::bawaan(), QStringLiteral("send"));
    kirim->setObjectName(QStringLiteral("ujiAlarm.kirimUji"));
    kirim->setSibuk(_mengirim);
    // Keep these conditions in step with the guard at the start of the send coroutine; otherwise
    // the button could look usable and do nothing.
    kirim->setEnabled(!_kepada.isEmpty() && !_mengirim && !_periksa);
    auto *barisKirim = transparan(new QWidget);
    auto *hk = new QHBoxLayout(barisKirim);
    hk->setContentsMargins(0, 0, 0, 0);
    hk->setSpacing(12);
    hk->addWidget(kirim);
    if (_periksa) {
        auto *p = teks(QStringLiteral("Jawaban server tidak sampai. Riwayat uji diperiksa dulu sebelum bisa dikirim "
                                      "ulang."),
                       12.5, 500, &Tok::peringatan, 2);
        p->setObjectName(QStringLiteral("ujiAlarm.periksa"));
        hk->addWidget(p, 1);
        auto *lagi = new Tombol(
            QStringLiteral("Periksa lagi"),
            [hidup] {
                if (hidup) {
                    QCoro::Task<void> t = hidup->segarkan();
                    Q_UNUSED(t);
                }
            },
            nullptr, GayaTombol::teksSaja(), QStringLiteral("refresh"));
        lagi->setObjectName(QStringLiteral("ujiAlarm.periksaLagi"));
        hk->addWidget(lagi);
    } else {
        hk->addStretch(1);
    }
    v->addWidget(barisKirim);

    // History
    if (!_data->uji.isEmpty()) {
        v->addSpacing(6);
        auto *judul = teks(QStringLiteral("Riwayat uji 24 jam terakhir"), 13.5, 600, &Tok::teksSekunder);
        judul->setObjectName(QStringLiteral("ujiAlarm.riwayat.judul"));
        v->addWidget(judul);
        auto *riwayat = transparan(new QWidget);
        riwayat->setObjectName(QStringLiteral("ujiAlarm.riwayat"));
        auto *vr = new QVBoxLayout(riwayat);
        vr->setContentsMargins(0, 0, 0, 0);
        vr->setSpacing(2);
        // One moment for the whole list, so the rows are judged against the same time. As a
        // refresh ends in a rebuild even when the read fails, the statuses still move on with the
        // clock.
        const QDateTime sekarang = jam::sekarang();
        // Takes entries from the front in the order the data has them; nothing is sorted here.
        // With fewer entries than the bound, all are shown.
        const int jumlah = std::min(int(_data->uji.size()), uji_alarm::kMaksRiwayat);
        for (int i = 0; i < jumlah; ++i) {
            const UjiAlarm &u = _data->uji[i];
            const uji_alarm::StatusUji st = uji_alarm::status(u, sekarang, online);
            auto *baris = transparan(new QWidget);
            // Named by position, not by test id, so the same name can mean another test after a
            // refresh.
            baris->setObjectName(QStringLiteral("ujiAlarm.riwayat.") + QString::number(i));
            auto *h = new QHBoxLayout(baris);
            h->setContentsMargins(0, 6, 0, 6);
            h->setSpacing(12);
            h->addWidget(new IkonKecil(st.ikon, warnaStatus(st.warna)), 0, Qt::AlignTop);
            auto *kol = new QVBoxLayout;
            kol->setSpacing(2);
            auto *nama = teks(uji_alarm::namaPenerima(u), 14, 600, &Tok::teks);
            nama->setObjectName(QStringLiteral("nama"));
            kol->addWidget(nama);
            auto *ket = teks(uji_alarm::keterangan(u), 12, 400, &Tok::teksRedup, 2);
            ket->setObjectName(QStringLiteral("keterangan"));
            kol->addWidget(ket);
            h->addLayout(kol, 1);
            auto *status = teks(st.teks, 12.5, 600, warnaStatus(st.warna));
            status->setObjectName(QStringLiteral("status"));
            h->addWidget(status, 0, Qt::AlignVCenter);
            vr->addWidget(baris);
        }
        v->addWidget(riwayat);
    }
    return w;
}

// ---- the panel

QWidget *panelUjiAlarm(UserSession session, std::function<KonfigAlarm()> konfig, QHash<QString, QString> jabatan)
{
    auto *isi = transparan(new QWidget);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(teks(QStringLiteral("Di perangkat ini"), 15, 600, &Tok::teks));
    v->addWidget(teks(QStringLiteral("Tampilkan alarm dengan data contoh, lengkap dengan suaranya. Tidak ada yang "
                                     "dikirim ke server atau ke staff lain."),
                      13, 400, &Tok::teksSekunder, 0));
    auto *lokal = new DeretChip({}, nullptr, 10);
    lokal->setObjectName(QStringLiteral("ujiAlarm.lokal"));
    // Guards the handlers below and serves as the context for showing the sample window.
    QPointer<QWidget> hidup(isi);
    for (JenisUji j : jenis_uji::semua()) {
        auto *b = new Tombol(
            jenis_uji::label(j),
            [hidup, session, konfig, j] {
                if (!hidup)
                    return;
                // The sample window of the kind, with the settings as they stand on the page.
                [](QPointer<QWidget> konteks, UserSession sesi, KonfigAlarm k, JenisUji jenis) -> QCoro::Task<void> {
                    QCoro::Task<JendelaAlarm *> t = layarUji(sesi, std::move(k), jenis);
                    JendelaAlarm *jendela = co_await std::move(t);
                    if (!jendela)
                        co_return;
                    if (!konteks) {
                        // The page closed while the window was being prepared. It has not been
                        // handed over for display yet, so it is deleted here.
                        delete jendela;
                        co_return;
                    }
                    QCoro::Task<std::optional<HasilAlarm>> tampil = tampilLayarAlarm(konteks, jendela);
                    co_await std::move(tampil);
                }(hidup, session, konfig(), j);
            },
            nullptr, GayaTombol::garis(), ikonJenis(j));
        b->setObjectName(QStringLiteral("ujiAlarm.lokal.") + jenis_uji::kode(j));
        lokal->tambah(b);
    }
    v->addWidget(lokal);
    v->addSpacing(4);
    v->addWidget(new GarisTipis);
    v->addSpacing(4);
    // Moving is possible only here, after the loop: the button handlers above have already taken
    // their own copies of the session.
    v->addWidget(new KirimUji(std::move(session), std::move(jabatan)));

    IsiPanel ip;
    ip.judul = QStringLiteral("Uji alarm");
    ip.ikon = QStringLiteral("science");
    ip.anak = {isi};
    auto *panel = new Panel(ip);
    panel->setObjectName(QStringLiteral("alarm.panelUji"));
    return panel;
}

} // namespace lotwise
