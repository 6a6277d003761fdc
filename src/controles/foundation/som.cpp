/*
 * Turns a tone number into sound: notes become 16-bit samples, the samples get a 44-byte WAVE
 * header, and the finished image is cached per tone. Playback takes that image, drops the header
 * and feeds the raw samples to an audio sink through a buffer. Sink, buffer and bytes sit in one
 * process-wide object, and the old sink and buffer must go before the bytes change.
 */
#include "controles/foundation/som.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>
#include <cmath>
#include <memory>

namespace mesalto::controles {

namespace {
constexpr int taxa = 22050;
// Fade length in samples, about 4 ms at 22050 Hz; a note starting or ending at full level would
// click.
constexpr int rampa = 88;

void escrever32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void escrever16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
} // namespace

QVector<TNotaSom> NotasDoTom(quint8 tom)
{
    switch (tom) {
    case 1: return {{1175, 45}};
    case 2: return {{784, 85}, {0, 15}, {1175, 130}};
    case 3: return {{880, 90}, {0, 60}, {880, 90}};
    case 4: return {{392, 140}, {0, 25}, {262, 200}};
    default: return {};
    }
}

QByteArray SintetizarWave(const QVector<TNotaSom>& notas)
{
    QByteArray amostras;
    for (const TNotaSom& nota : notas) {
        // A 45 ms note gives 992 samples; the 64-bit product keeps a long duration from
        // overflowing before the division.
        const int n = int(qint64(nota.Ms) * taxa / 1000);
        for (int i = 0; i < n; ++i) {
            double valor = 0;
            if (nota.Freq > 0) {
                // Decays to about 8% over the note, while the two ramps bring its first and last
                // samples to exactly 0.
                double e = std::exp(-2.5 * i / n);
                if (i < rampa) e *= double(i) / rampa;
                if (i >= n - rampa) e *= double(n - i - 1) / rampa;
                valor = 0.3 * e * std::sin(2 * M_PI * nota.Freq * i / taxa);
            }
            escrever16(amostras, quint16(qint16(std::nearbyint(valor * 32767))));
        }
    }
    QByteArray wave;
    wave.reserve(44 + amostras.size());
    wave.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36, plus the samples.
    escrever32(wave, quint32(amostras.size() + 36));
    wave.append("WAVE", 4);
    wave.append("fmt ", 4);
    escrever32(wave, 16);
    escrever16(wave, 1);
    escrever16(wave, 1);
    escrever32(wave, taxa);
    escrever32(wave, taxa * 2);
    escrever16(wave, 2);
    escrever16(wave, 16);
    wave.append("data", 4);
    escrever32(wave, quint32(amostras.size()));
    wave.append(amostras);
    return wave;
}

QByteArray WaveDoAviso(quint8 tom)
{
    static QByteArray cache[5];
    if (tom < 1 || tom > 4) return {};
    if (cache[tom].isEmpty()) cache[tom] = SintetizarWave(NotasDoTom(tom));
    return cache[tom];
}

namespace {
// The sink and buffer of the tone playing; a new tone replaces both.
struct Reprodutor {
    std::unique_ptr<QAudioSink> saida;
    std::unique_ptr<QBuffer> buffer;
    QByteArray dados;
};
// Lives on the heap: the sink must go with the application, not after it.
Reprodutor& reprodutor()
{
    static Reprodutor* r = [] {
        auto* novo = new Reprodutor;
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [novo] {
            novo->saida.reset();
            novo->buffer.reset();
        });
        return novo;
    }();
    return *r;
}
} // namespace

void TocarTomDoAviso(quint8 tom)
{
    const QByteArray wave = WaveDoAviso(tom);
    if (wave.isEmpty() || !QCoreApplication::instance()) return;
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
    if (dispositivo.isNull()) return;
    QAudioFormat formato;
    formato.setSampleRate(taxa);
    formato.setChannelCount(1);
    formato.setSampleFormat(QAudioFormat::Int16);
    if (!dispositivo.isFormatSupported(formato)) return;
    Reprodutor& r = reprodutor();
    // The sink reads from the buffer and the buffer points at dados, so both must be gone before
    // dados is replaced.
    if (r.saida) r.saida->stop();
    r.saida.reset();
    r.buffer.reset();
    // The format reaches the sink through formato; the header bytes would be played as sound.
    r.dados = wave.mid(44);
    r.buffer = std::make_unique<QBuffer>(&r.dados);
    r.buffer->open(QIODevice::ReadOnly);
    r.saida = std::make_unique<QAudioSink>(dispositivo, formato);
    r.saida->start(r.buffer.get());
}

} // namespace mesalto::controles
