#pragma once
// The per-update hook of a control or window that animates: the animation manager calls Animate once per UI
// update for every client registered with it.

class KvUI_AnimationClient
{
public:
    KvUI_AnimationClient() = default;
    KvUI_AnimationClient(const KvUI_AnimationClient&) = default;
    KvUI_AnimationClient& operator=(const KvUI_AnimationClient&) = default;
    virtual ~KvUI_AnimationClient() = default;

    virtual void Animate(float) {}
};
