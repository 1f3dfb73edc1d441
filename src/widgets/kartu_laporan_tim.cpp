/*
 * Shows the state of a report load that its page reports through setKeadaan, mulaiMuat, setBagian
 * and setGagal. Each of them changes `_keadaan` and then calls _gambar, which derives the whole
 * card from that state, rebuilding the section lines each time. A change of the follow-up notes
 * calls _gambar as well, without a new load. The buttons only emit signals.
 */
#include "widgets/kartu_laporan_tim.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "ikon.h"
#include "services/tampil_laporan_tim.h"
#include "theme.h"
#include "widgets/bilah_progres.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"

namespace lotwise {

namespace {

const QString kStrip = QStringLiteral("\u2013");

// Empties the layout; takeAt returns null once nothing is left. Deleting a layout item does not
// delete its widget, so the two are handled apart.
void kosongkan(QLayout *tata)
{
    while (QLayoutItem *it = tata->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            // deleteLater waits for the event loop; without hiding, the old lines would stay
            // visible among the new ones until then.
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

} // namespace

QString KartuLaporanTim::namaIkon(IkonBagian ikon)
{
    switch (ikon) {
    case IkonBagian::kasir:
        return QStringLiteral("point_of_sale");
    case IkonBagian::uang:
        return QStringLiteral("payments");
    case IkonBagian::dompet:
        return QStringLiteral("account_balance_wallet");
    case IkonBagian::jam:
        return QStringLiteral("schedule");
    case IkonBagian::salaman:
        return QStringLiteral("handshake");
    case IkonBagian::bank:
        return QStringLiteral("account_balance");
    case IkonBagian::daftarTambah:
        return QStringLiteral("playlist_add");
    case IkonBagian::dokumen:
        return QStringLiteral("description");
    case IkonBagian::lencana:
        return QStringLiteral("verified");
    }
    // Reached only by a value outside the named ones. The switch has no default, which lets the
    // compiler warn when a new icon is not handled.
    return QStringLiteral("assignment");
}

KartuLaporanTim::KartuLaporanTim(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kartuLaporanTim"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);
    auto *kartu = new Kartu(this, GayaKartu{22, std::nullopt, Bayangan::kartu()});
    luar->addWidget(kartu);
    auto *tata = new QVBoxLayout(kartu);
    tata->setContentsMargins(22, 18, 18, 20);
    tata->setSpacing(10);

    GayaTeksTema gKeterangan = GayaTeksTema::dengan(11, 700, &Tok::teksRedup);
    gKeterangan.jarak = 1.1;
    auto *keterangan = new TeksTema(QStringLiteral("LAPORAN TIM HARI INI"), gKeterangan, kartu);
    keterangan->setObjectName(QStringLiteral("kartuLaporanTim.keterangan"));
    tata->addWidget(keterangan);

    auto *baris = new QHBoxLayout;
    baris->setContentsMargins(0, 0, 0, 0);
    baris->setSpacing(8);
    _utama = new TeksTema({}, GayaTeksTema::dengan(17, 700, &Tok::teks, 2), kartu);
    _utama->setObjectName(QStringLiteral("kartuLaporanTim.utama"));
    baris->addWidget(_utama, 1);
    QPointer<KartuLaporanTim> hidup(this);
    _muatUlang = new IkonBulat(QStringLiteral("refresh"), QStringLiteral("Muat ulang"), [hidup] {
        // The QPointer turns null when the card is destroyed, so a late call does nothing. The
        // load test backs up the hidden button, so no second reload is asked for while one runs.
        if (hidup && !hidup->_keadaan.memuat)
            emit hidup->muatUlang();
    });
    _muatUlang->setObjectName(QStringLiteral("kartuLaporanTim.muatUlang"));
    // The spinner stands in the button's place while a load runs.
    auto *tempat = new QWidget(kartu);
    // The fixed size keeps the row from shifting when the button and the smaller spinner change
    // places.
    tempat->setFixedSize(40, 40);
    auto *tataTempat = new QHBoxLayout(tempat);
    tataTempat->setContentsMargins(0, 0, 0, 0);
    tataTempat->addWidget(_muatUlang);
    _putar = new IndikatorPutar(18, 2.2, tempat);
    _putar->setToolTip(QStringLiteral("Muat ulang"));
    tataTempat->addWidget(_putar, 0, Qt::AlignCenter);
    baris->addWidget(tempat, 0, Qt::AlignVCenter);
    tata->addLayout(baris);

    _bilah = new BilahProgres(kartu);
    _bilah->setObjectName(QStringLiteral("kartuLaporanTim.bilah"));
    tata->addWidget(_bilah);

    _galat = new TeksTema({}, GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 0), kartu);
    _galat->setObjectName(QStringLiteral("kartuLaporanTim.galat"));
    tata->addWidget(_galat);

    _daftar = new QWidget(kartu);
    _daftar->setAttribute(Qt::WA_TranslucentBackground);
    _tataDaftar = new QVBoxLayout(_daftar);
    _tataDaftar->setContentsMargins(0, 4, 0, 4);
    _tataDaftar->setSpacing(10);
    tata->addWidget(_daftar);

    _buka = new Tombol(
        QStringLiteral("Buka Laporan Tim"),
        [hidup] {
            if (hidup)
                emit hidup->buka();
        },
        kartu, GayaTombol::tonal(), QStringLiteral("insights"));
    _buka->setObjectName(QStringLiteral("kartuLaporanTim.buka"));
    tata->addWidget(_buka);

    // The returned handle must be kept in a member: destroying it ends the notifications.
    _pantauCatatan = TindakLanjutStore::revisi.addNotifier([hidup] {
        if (hidup)
            hidup->_gambar();
    });
    // Registering a notifier does not call it, so the first drawing is made here. With the default
    // state this is the loading look.
    _gambar();
}

KartuLaporanTim::~KartuLaporanTim() = default;

void KartuLaporanTim::setKeadaan(KeadaanLaporanTim keadaan)
{
    // Taken as given, with no check that the three fields fit together; the other setters keep
    // them consistent.
    _keadaan = std::move(keadaan);
    _gambar();
}

void KartuLaporanTim::mulaiMuat()
{
    // The sections of the last load stay until the new one ends; its failure is no longer news.
    _keadaan.memuat = true;
    _keadaan.galat.reset();
    _gambar();
}

// An empty list is a finished load too: it differs from having no sections, so a later reload
// keeps the main line instead of showing the loading text.
void KartuLaporanTim::setBagian(QList<BagianLaporan> bagian)
{
    _keadaan.memuat = false;
    _keadaan.bagian = std::move(bagian);
    _keadaan.galat.reset();
    _gambar();
}

void KartuLaporanTim::setGagal(const QString &galat)
{
    _keadaan.memuat = false;
    // The sections of an earlier load are dropped, so no old lines stand beside the failure.
    _keadaan.bagian.reset();
    _keadaan.galat = galat;
    _gambar();
}

QPair<int, int> KartuLaporanTim::hitung() const
{
    // Worked out anew on each call from the stored sections; (0, 0) when there are none.
    return _keadaan.bagian ? tampil_tim::hitung(tampil_tim::bacaLaporan(*_keadaan.bagian)) : QPair<int, int>{0, 0};
}

QString KartuLaporanTim::teksUtama() const
{
    return _utama->teks();
}

QString KartuLaporanTim::teksGalat() const
{
    // isHidden looks at the label's own flag, so this also works while the card or its window is
    // not shown; isVisible would be false then.
    return _galat->isHidden() ? QString() : _galat->teks();
}

QStringList KartuLaporanTim::teksBaris() const
{
    return _teksBaris;
}

QStringList KartuLaporanTim::ikonBaris() const
{
    return _ikonBaris;
}

void KartuLaporanTim::_gambar()
{
    // The stored sections are read again at each drawing, because the split into done and open
    // duties changes with the notes while the sections stay the same.
    const QList<BagianTerbaca> bagian =
        _keadaan.bagian ? tampil_tim::bacaLaporan(*_keadaan.bagian) : QList<BagianTerbaca>();
    const auto [f, t] = tampil_tim::hitung(bagian);
    const bool memuat = _keadaan.memuat;

    // The loading text appears only when there is nothing to show yet; a reload over known
    // sections keeps their count.
    if (memuat && !_keadaan.bagian)
        _utama->setTeks(QStringLiteral("Memuat laporan\u2026"));
    else if (t > 0)
        _utama->setTeks(QStringLiteral("%1 dari %2 ditindaklanjuti").arg(f).arg(t));
    else
        _utama->setTeks(QStringLiteral("Tidak ada yang perlu ditindaklanjuti"));

    _muatUlang->setVisible(!memuat);
    _muatUlang->setEnabled(!memuat);
    _putar->setVisible(memuat);

    // 3 of 4 gives 0.75; the cast prevents integer division, which would give 0. Without duties
    // the bar is empty during a load and full otherwise.
    _bilah->setNilai(t > 0 ? double(f) / t : (memuat ? 0.0 : 1.0));
    // Also true for 0 of 0, so a card without duties gets the success colour.
    _bilah->setWarna(f == t ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen));

    _galat->setVisible(_keadaan.galat.has_value());
    _galat->setTeks(_keadaan.galat ? QStringLiteral("Gagal memuat laporan: ") + *_keadaan.galat : QString());

    kosongkan(_tataDaftar);
    // Both lists mirror the lines one to one and are refilled in the loop, so they must be emptied
    // together with the layout.
    _teksBaris.clear();
    _ikonBaris.clear();
    for (const BagianTerbaca &b : bagian) {
        // An information-only section is open while it has any entry, since nothing in it can be
        // ticked off; another one is open while duties remain. With 5 of 5 done it is closed and
        // gets the check icon and the success colour.
        const bool terbuka = b.hanyaInfo() ? b.jumlah() > 0 : !b.belum.isEmpty();
        const QString ikon = terbuka ? namaIkon(b.bagian.ikon) : QStringLiteral("check_circle");
        const WarnaTema warna = !terbuka        ? WarnaTema(&Tok::sukses)
                                : b.hanyaInfo() ? WarnaTema(&Tok::peringatan)
                                                : WarnaTema(&Tok::aksenTeks);
        // Three forms: "3 unit" for an information-only section, also with 0; "2/5" for two of
        // five duties done; a dash for a section without duties.
        QString angka;
        if (b.hanyaInfo())
            angka = QString::number(b.jumlah()) + QStringLiteral(" unit");
        else if (b.jumlah() > 0)
            angka = QStringLiteral("%1/%2").arg(b.sudah.size()).arg(b.jumlah());
        else
            angka = kStrip;

        auto *w = new QWidget(_daftar);
        w->setObjectName(QStringLiteral("kartuLaporanTim.baris"));
        w->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        h->addWidget(new IkonLabel(ikon, 20, warna, w), 0, Qt::AlignVCenter);
        auto *teks = new QVBoxLayout;
        teks->setContentsMargins(0, 0, 0, 0);
        teks->setSpacing(1);
        teks->addWidget(new TeksTema(b.bagian.judul, GayaTeksTema::dengan(13.5, 600, &Tok::teks), w));
        teks->addWidget(new TeksTema(b.bagian.divisi, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), w));
        // The texts take the spare width, which pushes the count to the right edge of each line.
        h->addLayout(teks, 1);
        auto *nilai =
            new TeksTema(angka, GayaTeksTema::dengan(13.5, 700, &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter), w);
        h->addWidget(nilai, 0, Qt::AlignVCenter);
        _tataDaftar->addWidget(w);
        _teksBaris.append(b.bagian.judul + u'\n' + b.bagian.divisi + u'\n' + angka);
        _ikonBaris.append(ikon);
    }
    // Hidden when there are no lines, so that the empty list takes no margins or spacing in the
    // card.
    _daftar->setVisible(!bagian.isEmpty());
}

} // namespace lotwise
