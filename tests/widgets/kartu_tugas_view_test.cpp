// The card of today's tasks: the role settings' filter and titles as shown, ticks written one id
// at a time, a card left up across midnight, the progress pairs (after the frame, held while
// loading, two cards adding up) and the compact list's overflow line.
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "gerak_uji.h"
#include "ikon.h"
#include "services/kartu_tugas.h"
#include "services/pengaturan_peran.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "sesi_contoh.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/baris_centang.h"
#include "widgets/bilah_progres.h"
#include "widgets/kartu_tugas_view.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"

using namespace lotwise;

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(23, 59, 30));
const QString kKemarin = QStringLiteral("tugas.KRS.kasir1.2026-03-10");
const QString kHariIni = QStringLiteral("tugas.KRS.kasir1.2026-03-11");

using Pasangan = std::pair<int, int>;

QList<Tugas> tugasKasir()
{
    Tugas penjualan;
    penjualan.id = QStringLiteral("penjualan");
    penjualan.judul = QStringLiteral("Input penjualan hari ini");
    penjualan.ikon = QStringLiteral("point_of_sale");
    penjualan.keterangan = QStringLiteral("Belum ada penjualan tercatat hari ini");
    penjualan.bisaManual = true;
    penjualan.labelCentang = QStringLiteral("Tidak ada penjualan");
    penjualan.labelAksi = QStringLiteral("Input");
    penjualan.aksi = [] {};
    Tugas bf;
    bf.id = QStringLiteral("bf");
    bf.judul = QStringLiteral("Terima booking fee");
    bf.ikon = QStringLiteral("payments");
    bf.keterangan = QStringLiteral("2 booking fee diterima hari ini");
    bf.otomatis = true;
    bf.bisaManual = true;
    bf.labelCentang = QStringLiteral("Sudah");
    Tugas um;
    um.id = QStringLiteral("um");
    um.judul = QStringLiteral("Tagih uang muka jatuh tempo");
    um.ikon = QStringLiteral("schedule");
    um.keterangan = QStringLiteral("5 jadwal lewat jatuh tempo");
    um.mendesak = true;
    um.bisaManual = true;
    um.labelCentang = QStringLiteral("Sudah ditagih");
    um.labelAksi = QStringLiteral("Buka pembayaran");
    um.lampiran = [] {
        QList<BarisLampiran> baris;
        for (int i = 1; i <= 6; ++i)
            baris.append({QStringLiteral("Blok A-%1 · Budi Santoso").arg(i), QStringLiteral("Rp 12.500.000"),
                          QStringLiteral("Jatuh tempo %1 Mar").arg(i), i % 2 == 0});
        return new LampiranDaftar(baris, QStringLiteral("jadwal lainnya"));
    };
    Tugas kontrak;
    kontrak.id = QStringLiteral("kontrak");
    kontrak.judul = QStringLiteral("Buat kontrak baru");
    kontrak.ikon = QStringLiteral("description");
    kontrak.keterangan = QStringLiteral("1 booking siap dibuatkan kontrak");
    kontrak.bisaManual = true;
    kontrak.labelCentang = QStringLiteral("Sudah");
    return {penjualan, bf, um, kontrak};
}

KartuTugasView::Isi isiKasir(QProperty<std::optional<Pasangan>> *beranda = nullptr)
{
    KartuTugasView::Isi isi;
    isi.session = uji::sesiKasir();
    isi.jenis = QStringLiteral("kasir");
    isi.peran = Peran::kasir;
    isi.judulBawaan = QStringLiteral("TUGAS KASIR HARI INI");
    isi.tugas = tugasKasir();
    isi.muatUlang = [] {};
    isi.progresBeranda = beranda;
    return isi;
}

// The tasks of a role switched on or off and retitled.
void aturPeran(Peran p, QList<AturTugas> tugas, QString judulTugas = {})
{
    AturPeran::Ubah u;
    u.tugas = std::move(tugas);
    u.judulTugas = std::move(judulTugas);
    PengaturanPeranStore::aktif = PengaturanPeran::bawaan().ganti(PengaturanPeran::bawaan().untuk(p).ubah(u));
}

} // namespace

class KartuTugasViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    int nomor = 0;

private slots:
    void initTestCase()
    {
        muatFont();
        uji::terapkanTema();
    }
    void init()
    {
        aturPreferensiUji(folder.filePath(QStringLiteral("pref%1.ini").arg(++nomor)));
        jam::aturUji([] { return kSekarang.addSecs(60); }); // 00:00:30 of 11 March
        TugasHariIni::reset();
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
    }
    void cleanup()
    {
        QCOMPARE(KartuTugas::jumlahKartu(), 0);
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
        TugasHariIni::reset();
        jam::aturUji({});
        aturPreferensiUji(QString());
    }

    // Settings that switch every task off leave "Semua beres 🎉", an empty bar and (0, 0) for
    // the home page and today's progress, written only after the frame. A later change of the
    // settings rebuilds the card: a task comes back retitled, the card under the role's title.
    void pengaturanPeran()
    {
        QList<AturTugas> mati;
        for (const char *id : {"penjualan", "bf", "um", "kontrak"})
            mati.append(AturTugas{QString::fromLatin1(id), QStringLiteral("x"), false, {}});
        aturPeran(Peran::kasir, mati);
        QProperty<std::optional<Pasangan>> beranda;
        {
            KartuTugasView kartu(isiKasir(&beranda));
            QVERIFY(kartu.baris().isEmpty());
            QCOMPARE(kartu.teksRingkas(), QStringLiteral("Semua beres \U0001F389"));
            QCOMPARE(kartu.bilah()->fraksi(), 0.0);
            QCOMPARE(kartu.judul(), QStringLiteral("TUGAS KASIR HARI INI"));
            QCOMPARE(TugasHariIni::progres.value(), std::nullopt);
            QCOMPARE(beranda.value(), std::nullopt);
            uji::tenang();
            QCOMPARE(beranda.value(), std::optional<Pasangan>(Pasangan(0, 0)));
            QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(0, 0)));

            mati[3] =
                AturTugas{QStringLiteral("kontrak"), QStringLiteral("Kontrak PPJB dibuat"), true, QStringLiteral("  ")};
            aturPeran(Peran::kasir, mati, QStringLiteral(" kasir griya "));
            QCOMPARE(kartu.baris().size(), 1);
            QCOMPARE(kartu.baris().first()->judul(), QStringLiteral("Kontrak PPJB dibuat"));
            QCOMPARE(kartu.judul(), QStringLiteral("KASIR GRIYA"));
            QCOMPARE(kartu.teksRingkas(), QStringLiteral("0 dari 1 selesai"));
            uji::tenang();
            QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(0, 1)));
        }
    }

    // A tap writes only its own id into the list the store holds now, so a tick that another
    // card of the kind wrote meanwhile is kept; an untick takes out only that id. A tick left for
    // a task the data already count is not counted twice, and such a task has no tick box.
    // centang (the walk-through) reaches the card through revisi.
    void centang()
    {
        preferensi().setValue(kHariIni, QStringList{QStringLiteral("bf")});
        KartuTugasView kartu(isiKasir());
        QCOMPARE(kartu.hitungan(), Pasangan(1, 4));
        QVERIFY(!kartu.baris(QStringLiteral("bf"))->kotakCentang());
        QVERIFY(kartu.baris(QStringLiteral("bf"))->selesai());
        QCOMPARE(kartu.baris(QStringLiteral("bf"))->lencana()->ikon(), QStringLiteral("check_rounded"));
        QCOMPARE(kartu.baris(QStringLiteral("um"))->lencana()->warna(), tok().peringatan);
        QCOMPARE(kartu.baris(QStringLiteral("kontrak"))->lencana()->warna(), tok().aksen);
        QVERIFY(kartu.baris(QStringLiteral("um"))->lampiran());
        QVERIFY(!kartu.baris(QStringLiteral("um"))->tombolAksi()->isEnabled()); // a label without an action
        QVERIFY(kartu.baris(QStringLiteral("penjualan"))->tombolAksi()->isEnabled());

        kartu.baris(QStringLiteral("um"))->kotakCentang()->klik();
        QCOMPARE(preferensi().value(kHariIni).toStringList(), QStringList({"bf", "um"}));
        // Another card of the kind ticks without telling anyone.
        preferensi().setValue(kHariIni, QStringList({"bf", "um", "penjualan"}));
        kartu.baris(QStringLiteral("kontrak"))->kotakCentang()->klik();
        QCOMPARE(preferensi().value(kHariIni).toStringList(), QStringList({"bf", "um", "penjualan", "kontrak"}));
        QCOMPARE(kartu.hitungan(), Pasangan(4, 4));
        QCOMPARE(kartu.teksRingkas(), QStringLiteral("Semua beres \U0001F389"));
        QCOMPARE(kartu.bilah()->warna(), tok().sukses);
        QVERIFY(kartu.baris(QStringLiteral("kontrak"))->teksJudul()->gaya().coret);

        kartu.baris(QStringLiteral("um"))->kotakCentang()->klik();
        QCOMPARE(preferensi().value(kHariIni).toStringList(), QStringList({"bf", "penjualan", "kontrak"}));
        QCOMPARE(kartu.hitungan(), Pasangan(3, 4));
        QCOMPARE(kartu.teksRingkas(), QStringLiteral("3 dari 4 selesai"));
        QVERIFY(!kartu.baris(QStringLiteral("um"))->teksJudul()->gaya().coret);

        preferensi().remove(kHariIni);
        uji::tunggu(KartuTugas::centang(uji::sesiKasir(), QStringLiteral("um")));
        QCOMPARE(kartu.dicentang(), QStringList({"um"}));
        QCOMPARE(kartu.hitungan(), Pasangan(2, 4));
    }

    // A card built before midnight shows that day's ticks. After midnight a tap brings it to
    // today's (empty) list and writes nothing under either day; the minute check reads today's
    // list too.
    void lewatTengahMalam()
    {
        jam::aturUji([] { return kSekarang; });
        preferensi().setValue(kKemarin, QStringList({"penjualan", "kontrak"}));
        KartuTugasView kartu(isiKasir());
        QCOMPARE(kartu.hitungan(), Pasangan(3, 4));

        jam::aturUji([] { return kSekarang.addSecs(60); });
        kartu.baris(QStringLiteral("um"))->kotakCentang()->klik();
        QCOMPARE(kartu.hariCentang(), QDate(2026, 3, 11));
        QVERIFY(kartu.dicentang().isEmpty());
        QCOMPARE(kartu.hitungan(), Pasangan(1, 4));
        QVERIFY(!preferensi().contains(kHariIni));
        QCOMPARE(preferensi().value(kKemarin).toStringList(), QStringList({"penjualan", "kontrak"}));
        // Now it is today's card: a tap goes in.
        kartu.baris(QStringLiteral("um"))->kotakCentang()->klik();
        QCOMPARE(preferensi().value(kHariIni).toStringList(), QStringList({"um"}));

        // The next midnight, without a tap: the minute check reads the new day.
        jam::aturUji([] { return kSekarang.addDays(1).addSecs(60); });
        preferensi().setValue(QStringLiteral("tugas.KRS.kasir1.2026-03-12"), QStringList({"kontrak"}));
        kartu.cekHari();
        QCOMPARE(kartu.dicentang(), QStringList({"kontrak"}));
        QCOMPARE(kartu.hitungan(), Pasangan(2, 4));
    }

    // While the data load the home page's pair follows, today's progress does not; the reload
    // button gives way to the spinner and "Mulai" waits. The failure is shown in the card.
    void memuat()
    {
        QProperty<std::optional<Pasangan>> beranda;
        int muatUlang = 0;
        int mulai = 0;
        KartuTugasView::Isi isi = isiKasir(&beranda);
        isi.memuat = true;
        isi.muatUlang = [&muatUlang] { ++muatUlang; };
        isi.mulai = [&mulai] { ++mulai; };
        KartuTugasView kartu(isi);
        kartu.show();
        uji::tenang();
        QCOMPARE(beranda.value(), std::optional<Pasangan>(Pasangan(1, 4)));
        QCOMPARE(TugasHariIni::progres.value(), std::nullopt);
        QVERIFY(!kartu.tombolMulai()->isEnabled());
        QVERIFY(kartu.tombolMuatUlang()->isHidden());
        QVERIFY(kartu.putar()->isVisible());
        kartu.tombolMulai()->klik();
        QCOMPARE(mulai, 0);

        isi.memuat = false;
        isi.galat = QStringLiteral("Server sibuk");
        kartu.atur(isi);
        uji::tenang();
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(1, 4)));
        QCOMPARE(kartu.teksGalat(), QStringLiteral("Gagal memuat data: Server sibuk"));
        QCOMPARE(kartu.baris().size(), 4); // the rows stay
        kartu.tombolMulai()->klik();
        kartu.tombolMuatUlang()->klik();
        QCOMPARE(mulai, 1);
        QCOMPARE(muatUlang, 1);

        // A card without the home page's pair never touches today's progress.
        TugasHariIni::reset();
        KartuTugasView lain(isiKasir());
        uji::tenang();
        QCOMPARE(TugasHariIni::progres.value(), std::nullopt);
    }

    // Two roles, two cards: today's progress is their sum (and so is the home page's pair),
    // not the pair of whichever wrote last; when one goes, the other's pair is left.
    void duaKartu()
    {
        QProperty<std::optional<Pasangan>> beranda;
        preferensi().setValue(kHariIni, QStringList({"penjualan"}));
        KartuTugasView kasir(isiKasir(&beranda));
        auto legal = std::make_unique<KartuTugasView>([&] {
            KartuTugasView::Isi isi = isiKasir(&beranda);
            isi.jenis = QStringLiteral("legal");
            isi.peran = Peran::legal;
            Tugas akad;
            akad.id = QStringLiteral("akad");
            akad.judul = QStringLiteral("Siapkan berkas akad");
            akad.ikon = QStringLiteral("gavel");
            akad.bisaManual = true;
            akad.labelCentang = QStringLiteral("Sudah");
            Tugas ajb = akad;
            ajb.id = QStringLiteral("ajb");
            ajb.otomatis = true;
            isi.tugas = {akad, ajb};
            return isi;
        }());
        uji::tenang();
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(3, 6)));
        QCOMPARE(beranda.value(), std::optional<Pasangan>(Pasangan(3, 6)));
        legal->baris(QStringLiteral("akad"))->kotakCentang()->klik();
        uji::tenang();
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(4, 6)));
        QCOMPARE(preferensi().value(QStringLiteral("tugas.legal.KRS.kasir1.2026-03-11")).toStringList(),
                 QStringList({"akad"}));
        legal.reset();
        QCOMPARE(TugasHariIni::progres.value(), std::optional<Pasangan>(Pasangan(2, 4)));
    }

    // The compact list shows four rows; more get "+<n> <noun>".
    void lampiran_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<QString>("lebih");
        QTest::newRow("empat") << 4 << QString();
        QTest::newRow("lima") << 5 << QStringLiteral("+1 booking lainnya");
        QTest::newRow("tujuh") << 7 << QStringLiteral("+3 booking lainnya");
    }
    void lampiran()
    {
        QFETCH(int, jumlah);
        QFETCH(QString, lebih);
        QList<BarisLampiran> baris;
        for (int i = 0; i < jumlah; ++i)
            baris.append(
                {QStringLiteral("B-%1").arg(i), QStringLiteral("Rp 5.000.000"), QStringLiteral("Andi"), false});
        LampiranDaftar daftar(baris, QStringLiteral("booking lainnya"));
        QCOMPARE(daftar.teksLebih(), lebih);
        // Four rows high, and a line more for the overflow.
        LampiranDaftar empat(baris.mid(0, 4), QStringLiteral("booking lainnya"));
        QCOMPARE(daftar.heightForWidth(300) > empat.heightForWidth(300), !lebih.isEmpty());
    }

    // Pictures for a look by eye: light and dark, wide and narrow.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        preferensi().setValue(kHariIni, QStringList({"kontrak"}));
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (const QSize &ukuran : {QSize(900, 820), QSize(420, 980)}) {
                QWidget jendela;
                jendela.resize(ukuran);
                jendela.setAutoFillBackground(true);
                QPalette pal = jendela.palette();
                pal.setColor(QPalette::Window, tok().latarHalaman);
                jendela.setPalette(pal);
                KartuTugasView::Isi isi = isiKasir();
                isi.mulai = [] {};
                auto *kartu = new KartuTugasView(isi, &jendela);
                auto *tata = new QVBoxLayout(&jendela);
                tata->addWidget(kartu);
                tata->addStretch();
                jendela.show();
                QVERIFY(uji::tungguGerakDiam(&jendela));
                jendela.grab().save(keluar +
                                    QStringLiteral("/kartu_tugas_%1_%2.png")
                                        .arg(ukuran.width() > 720 ? QStringLiteral("lebar") : QStringLiteral("sempit"),
                                             gelap ? QStringLiteral("gelap") : QStringLiteral("terang")));
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(KartuTugasViewTest)
#include "kartu_tugas_view_test.moc"
