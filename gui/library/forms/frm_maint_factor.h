#pragma once
// "Determine a Maintenance Factor": the luminaire maintenance factor of Table F1 times the
// lamp lumen maintenance factor; Accept stores the product in the maintenance factor.
#include "forms/library_context.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmMaintFactor;
}

namespace lumivia {

class FrmMaintFactor : public QDialog {
    Q_OBJECT

public:
    // `maintFactor` receives the accepted value; `ipRating` is the global rating, which the
    // IP options set at once.
    FrmMaintFactor(const LibraryContext& context, float& maintFactor, std::int16_t& ipRating,
                   QWidget* parent = nullptr);
    ~FrmMaintFactor() override;

    // Sets the burning-hours label from the interval and returns in lmf the table value,
    // or -1 when interval, pollution category or IP rating is not chosen.
    void CalcLumMaintenance(float& lmf);

    // The controls' actions, callable without a click.
    void ChooseInterval(int index);
    void ChoosePollution(int index);
    void ChooseIp(int rating);
    void SetLlmf(const QString& text);
    void LeaveLlmf();
    bool Accept();
    void Cancel();

    QString LmfText() const;
    QString MfText() const;
    QString HoursText() const;
    QString LlmfText() const;
    bool IpOptionsEnabled() const;
    bool LlmfSelected() const { return llmfSelected_; }

private:
    void Recalculate();
    void UpdateMf();

    std::unique_ptr<Ui::FrmMaintFactor> ui_;
    const LibraryContext& context_;
    float& maintFactor_;
    std::int16_t& ipRating_;
    int ip_ = 0;
    bool llmfSelected_ = false;
};

} // namespace lumivia
