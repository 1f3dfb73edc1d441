#pragma once

// The third step of one sale, "Jadwal Bayar": the totals the schedule must cover, the settings
// the automatic schedule is made from (first due date, number of down-payment terms and of
// instalments), the schedule table with its editing, and the customer's deposits. The step
// holds no state of its own: it reads and changes the sale and refreshes the form after every
// change; the schedule itself always comes from the sale.

#include "screens/penjualan/form_view.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace lotwise {

class DateField;
class DeretUbin;
class NilaiBergerak;
class Stepper2;
class TeksTema;
class Panel;

namespace penjualan {

class PanelTitipan;
class TabelJadwal;

// A total tile: icon, label and the amount in rupiah, counting to each new value.
class UbinTotal : public QWidget {
    Q_OBJECT

public:
    UbinTotal(const QString &ikon, const QString &label, qint64 nilai, bool tegas, QWidget *parent = nullptr);
    ~UbinTotal() override;
    void setLabel(const QString &label);
    void setNilai(qint64 nilai);
    // While on, "Rp …" stands in place of the amount (not known yet).
    void setTunggu(bool tunggu);
    const QString &label() const { return _label; }
    qint64 nilai() const { return _nilai; }
    bool tegas() const { return _tegas; }
    // The amount as shown now (mid-count while it animates).
    QString teksTampil() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QString _ikon;
    QString _label;
    qint64 _nilai;
    qint64 _dari; // the amount the count started from
    bool _tegas;
    bool _sempit = false;
    bool _tunggu = false;
    NilaiBergerak *_angka; // fraction of the count done, 0 to 1
};

class TabJadwal : public LangkahForm {
    Q_OBJECT

public:
    explicit TabJadwal(const FormCtx &ctx, QWidget *parent = nullptr);
    void segarkan(const FormCtx &ctx) override;
    bool validasi() override;

    // The tiles shown now, in order.
    QList<UbinTotal *> ubin() const;
    QString subjudulPengaturan() const;
    DateField *fieldJatuhTempo() const { return _jatuhTempo; }
    Stepper2 *stepperUm() const { return _terminUm; }
    Stepper2 *stepperAngsuran() const { return _terminAngsuran; }
    TabelJadwal *tabel() const { return _tabel; }
    PanelTitipan *panelTitipan() const { return _titipan; }

private:
    void _segarkanUbin();
    void _segarkanPengaturan();
    void _pasangDeret(bool denganTitipan);

    FormCtx _ctx;
    QWidget *_wadahUbin;
    DeretUbin *_deret = nullptr;
    UbinTotal *_ubinUm;
    UbinTotal *_ubinAngsuran;
    UbinTotal *_ubinTitipan;
    UbinTotal *_ubinTotal;
    bool _adaTitipan = false;
    Panel *_pengaturan;
    TeksTema *_subjudulPengaturan = nullptr;
    QWidget *_wadahTempo;
    QWidget *_wadahUm;
    QWidget *_wadahAngsuran;
    DateField *_jatuhTempo = nullptr;
    Stepper2 *_terminUm = nullptr;
    Stepper2 *_terminAngsuran = nullptr;
    QDate _awalTempo;
    bool _tempoAktif = false;
    QString _labelAngsuran;
    TabelJadwal *_tabel;
    PanelTitipan *_titipan;
};

} // namespace penjualan
} // namespace lotwise
