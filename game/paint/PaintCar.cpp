#include "game/paint/PaintCar.h"

void PaintCar::ChangeCamera(bool isMainCamera, tv::GameObject* TargetObj) {
    if (isMainCamera) {
        if (CarCameraPivot) CarCameraPivot->SetActive(false);
        if (MainCamera) MainCamera->SetActive(true);
        return;
    }
    if (MainCamera) MainCamera->SetActive(false);
    if (!CarCameraPivot) return;
    if (TargetObj) CarCameraPivot->transform()->SetPosition(TargetObj->transform()->position());
    CarCameraPivot->SetActive(true);
}
