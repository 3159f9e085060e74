/*
 * Describes the preferences to the reflection system: the names of their enums, the fields to
 * save, and the marks that say how a field is presented as a setting. Saving and presentation are
 * separate lists joined by the field's name, so PlayerLanguage is saved although it has no mark.
 * The same names serve controls that look a field up by a text key through PreferenceExtensions.
 * Marks give the category and the texts, and where needed a sort number, range, step, format or
 * choices.
 */
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/setting_marks.h"

namespace game {
namespace {

using enum SettingCategory;

/// A row whose description is under its title's key with "_desc" added.
SettingAttribute Keyed(SettingCategory category, const std::string& key) {
  // The key "collision_detection" serves as the title's key and yields "collision_detection_desc"
  // for the description. Rows with plain text or another description key cannot use this and build
  // their SettingAttribute directly.
  return {category, key, key + "_desc"};
}

}  // namespace

// Enumerators are listed by hand, so one added to a type does not appear here until it is added to
// its list as well.
ENUM(CollisionQuality, Discrete, Continuous, Dynamic);
ENUM(GoreShaderMode, Default, Legacy);
ENUM(BloomMode, Off, Fast, Fancy);
ENUM(TemperatureUnit, Celsius, Fahrenheit, Kelvin);
ENUM(TonemappingMode, Modern, Legacy);
ENUM(SettingCategory, GeneralSettings, Gore, VisualEffects, UserInterface, Video, Audio, HidedCategory,
     Background, GameplayMechanics);

// As ResolutionButtonGenerator fills it, x is the width and y the height.
STRUCT(ScreenSize) { type.Saved(FIELDS(x, y)); }

// A control's Key is matched against the field names given here. After a field is renamed, a Key
// that still holds the old name makes GetField throw.
STRUCT(Preferences) {
  type.Saved(FIELDS(CollisionQuality, StopAnimationOnDamage, DropOnDeath, ShakeIntensity, ShowOutlines,
                    SlowMotionSpeed, AmbientTemperatureTransfer, PhysicsIterations, ShowModLoadingFreeze,
                    GorelessMode, Blood, ProceduralFragments, FragilityMultiplier));
  type.Saved(FIELDS(LimbCrushing, BrainDamage, LimbOverflowExplosion, GoreMode, AutoHealWounds,
                    ChunkyShotParticles, DismembermentLooseTissue, CrushForceMultiplier, BloomMode,
                    TracerBullets, FancyEffects, Decals, Lighting));
  type.Saved(FIELDS(MasterVolume, SfxVolume, UserInterfaceVolume, AmbienceVolume, AmbienceHighpassCutoff,
                    ClampVolume, DistantSoundEffects, LogDebugMessages, ShowFramerate, ZoomSensitivity,
                    ThermalVisionUpdateRate, DeleteWireByContextMenu, TemperatureUnit));
  type.Saved(FIELDS(VSync, SMAA, TonemappingMode, Brightness, RenderScale, FramerateLimit,
                    SimplifiedBackground, Background, Language, Resolution, ShowTutorial, ToyboxSizeOffset,
                    PlayerLanguage));

  // Adds the marks one call at a time, from left to right. The field is plain text here, so
  // renaming a member means changing its mark line too.
  const auto mark = [&](std::string_view field, auto... marks) { (type.Mark(field, std::move(marks)), ...); };
  mark("CollisionQuality", Keyed(GeneralSettings, "collision_detection"), SortAttribute{0});
  mark("StopAnimationOnDamage", Keyed(GeneralSettings, "pause_animation_injury"));
  mark("DropOnDeath", Keyed(GeneralSettings, "drop_on_death"));
  // From 0 to 2 in steps of 0.01 there are 201 positions, with 1 in the middle.
  mark("ShakeIntensity", Keyed(GeneralSettings, "screenshake_intensity"), RangeAttribute{0, 2},
       StepAttribute{0.01f}, FormatAttribute{"{0}x", 1, 2});
  mark("ShowOutlines", Keyed(GeneralSettings, "show_selection_outlines"));
  // Kept in percent from 1 to 100, unlike the volumes, which are shares from 0 to 1; its format
  // therefore carries 1 where theirs carries 100. The range leaves out 0.
  mark("SlowMotionSpeed", Keyed(GameplayMechanics, "slow_motion_rate"), RangeAttribute{1, 100},
       StepAttribute{1}, FormatAttribute{"{0}%", 1, 0});
  mark("AmbientTemperatureTransfer", Keyed(GameplayMechanics, "dynamics_of_heat"), SortAttribute{4});
  // Does without Keyed because its description key ends in "_phys" and not in "_desc".
  mark("PhysicsIterations",
       SettingAttribute{GameplayMechanics, "physics_precision", "physics_precision_phys"}, SortAttribute{1},
       RangeAttribute{1, 128}, FormatAttribute{"{0}x", 1, 0});
  // Title and description are plain English here. Keyed would take the title for a key and make
  // the description out of it by adding "_desc".
  mark("ShowModLoadingFreeze",
       SettingAttribute{HidedCategory, "Alert when mods significantly affect loading times",
                        "When enabled, an alert will appear when mods cause increased loading times."});
  mark("GorelessMode", Keyed(Gore, "gore_settings"), SortAttribute{-1});
  mark("Blood", Keyed(HidedCategory, "blood_settings"), SortAttribute{-1});
  mark("ProceduralFragments",
       SettingAttribute{HidedCategory, "Dynamic Debris",
                        "Allows procedural flesh and bone fragments to be generated on heavy damage. May "
                        "affect game performance."},
       SortAttribute{-1});
  // The range starts one step above zero, so it leaves out a multiplier of 0; that of
  // CrushForceMultiplier does include 0.
  mark("FragilityMultiplier", Keyed(GameplayMechanics, "ragdoll_fragility"), RangeAttribute{0.05f, 2},
       StepAttribute{0.05f}, FormatAttribute{"{0}x", 1, 3});
  mark("LimbCrushing", Keyed(Gore, "destruction_of_limbs"));
  mark("BrainDamage", Keyed(Gore, "cerebral_effects"));
  // Has the hiding mark on top of HidedCategory. By its own text it depends on LimbCrushing, so
  // the two settings have to be considered together.
  mark("LimbOverflowExplosion",
       SettingAttribute{HidedCategory, "Liquid overflow limb exploding",
                        "Toggle whether limbs explode when too full of liquid. Disabled by default. Will "
                        "only take effect if limb crushing is enabled."},
       HideInSettingsMenuAttribute{});
  mark("GoreMode", SettingAttribute{HidedCategory, "Gore shader", "Choose between different gore shaders."});
  mark("AutoHealWounds", Keyed(Gore, "regenerative_healing"));
  mark("ChunkyShotParticles", Keyed(Gore, "impact_chunks"));
  mark("DismembermentLooseTissue", Keyed(Gore, "exposed_tissues"));
  mark("CrushForceMultiplier", Keyed(Gore, "limb_vulnerability_threshold"), RangeAttribute{0, 2},
       StepAttribute{0.05f}, FormatAttribute{"{0}%", 100, 0});
  mark("BloomMode",
       SettingAttribute{
           HidedCategory, "Bloom",
           "Bloom is a post processing effect that gives the illusion of objects being extremely bright."},
       SortAttribute{7});
  mark("TracerBullets", Keyed(VisualEffects, "bullet_dynamics"));
  mark("FancyEffects", Keyed(VisualEffects, "advanced_visual_effects"));
  mark("Decals", Keyed(VisualEffects, "decal_display"));
  mark("Lighting", SettingAttribute{HidedCategory, "Lighting",
                                    "The lighting system makes dark areas actually dark, and makes "
                                    "light-emitting objects useful. Disabling lighting will make everything "
                                    "\"full bright\". Lighting has very little impact on performance."});
  // The range matches what ScaleVolume of the mixer controller works with: 0 becomes its silent
  // level and 1 becomes 0 decibels. A wider range would let the player go above 0 decibels. The
  // three volumes after it use the same range and step.
  mark("MasterVolume", Keyed(Audio, "volume_control"), SortAttribute{0}, RangeAttribute{0, 1},
       StepAttribute{0.01f}, FormatAttribute{"{0}%", 100, 0});
  mark("SfxVolume", Keyed(Audio, "sound_effects_volume"), SortAttribute{1}, RangeAttribute{0, 1},
       StepAttribute{0.01f}, FormatAttribute{"{0}%", 100, 0});
  // Sort numbers need not follow the order of these lines, nor be unique: this one comes before
  // AmbienceVolume but has the higher number, and it shares 3 with AmbienceHighpassCutoff, so the
  // number alone does not rank those two.
  mark("UserInterfaceVolume", Keyed(Audio, "ui_sounds_volume"), SortAttribute{3}, RangeAttribute{0, 1},
       StepAttribute{0.01f}, FormatAttribute{"{0}%", 100, 0});
  mark("AmbienceVolume", Keyed(Audio, "background_noise_level"), SortAttribute{2}, RangeAttribute{0, 1},
       StepAttribute{0.01f}, FormatAttribute{"{0}%", 100, 0});
  // Reaches the mixer as it is, without ScaleVolume, so these bounds are in the unit that the
  // mixer's parameter receives.
  mark("AmbienceHighpassCutoff", Keyed(Audio, "ambience_filter"), SortAttribute{3}, RangeAttribute{50, 500},
       StepAttribute{1}, FormatAttribute{"{0} Hz", 1, 0});
  mark("ClampVolume", Keyed(Audio, "volume_safety"));
  mark("DistantSoundEffects", Keyed(Audio, "distant_audio_effects"));
  mark("LogDebugMessages",
       SettingAttribute{HidedCategory, "Log debug messages",
                        "Debug messages will be logged as notifications in-game. Messages include warnings, "
                        "errors, and unhandled exceptions. It is recommended to keep this off."});
  mark("ShowFramerate", Keyed(UserInterface, "displaya_framerate"));
  mark("ZoomSensitivity", Keyed(UserInterface, "zoom_sensitivity"), RangeAttribute{0, 2}, StepAttribute{0.1f},
       FormatAttribute{"{0}x", 1, 2});
  // From 10 to 60 in steps of 5 there are 11 rates to choose from.
  mark("ThermalVisionUpdateRate",
       SettingAttribute{HidedCategory, "Thermal vision update rate",
                        "How often should the thermal vision be updated?"},
       RangeAttribute{10, 60}, StepAttribute{5}, FormatAttribute{"{0} Hz", 1, 0});
  mark("DeleteWireByContextMenu", Keyed(UserInterface, "wires_menu"));
  mark("TemperatureUnit", Keyed(UserInterface, "temperature_unit"), SortAttribute{5});
  mark("VSync",
       SettingAttribute{HidedCategory, "Vsync",
                        "With Vsync turned on, the framerate will be capped to the refresh rate of your "
                        "monitor. This minimises screen tearing."},
       SortAttribute{1});
  mark("SMAA", SettingAttribute{HidedCategory, "Anti-aliasing (SMAA)",
                                "Anti-aliasing attempts to get rid of jagged edges."});
  mark("TonemappingMode",
       SettingAttribute{HidedCategory, "Tonemapping", "Change the way HDR colours are displayed."},
       SortAttribute{5});
  // Stored in percent, so the default named in the text is a stored 100 and not 1. From 10 to 400
  // in steps of 5 there are 79 positions.
  mark("Brightness",
       SettingAttribute{HidedCategory, "Brightness", "Modify the final exposure value. Default is 100%"},
       SortAttribute{4}, RangeAttribute{10, 400}, StepAttribute{5}, FormatAttribute{"{0}%", 1, 0});
  // Stored as a share, so half scale is 0.5, unlike Brightness. The choices take the place of a
  // step, and the smallest and largest of them are the ends of the range; a choice beyond those
  // would need a wider range too.
  mark("RenderScale",
       SettingAttribute{HidedCategory, "Render scale",
                        "Downscale the resolution that the game is being rendered at.\n<b>This only applies "
                        "when the window mode is set to Borderless or Fullscreen."},
       SortAttribute{1}, RangeAttribute{0.25f, 1}, FormatAttribute{"{0}%", 100, 0},
       OptionAttribute{{0.25f, 0.5f, 0.75f, 1}});
  // Marked to hide with vsync, which by its own text already caps the framerate at the monitor's
  // refresh rate.
  mark("FramerateLimit", Keyed(UserInterface, "framerate_cap"), SortAttribute{3}, RangeAttribute{30, 1000},
       FormatAttribute{"{0} fps", 1, 0}, HiddenWithVsyncAttribute{});
  mark("SimplifiedBackground",
       SettingAttribute{HidedCategory, "Simplified background tiles",
                        "A simplified background may help decrease compression artifacts in screen "
                        "recordings. Simplified rendering does not increase performance."});
  // The first Background is the field's name, the second the category. The two lists are not
  // parallel: there are eight image names and four setting names, so indices 0 to 3 exist in both
  // but 4 to 7 only among the images.
  mark("Background", Keyed(Background, "backrounds"), SortAttribute{0}, DelegateAttribute{},
       ImageAttribute{{"Background_0", "Background_1", "Background_2", "square bg", "Background 1",
                       "Background 2", "Background 3", "Math"}},
       SettingNameAttribute{{"Default", "Simplified", "Home", "Math"}});
  mark("Language", Keyed(GeneralSettings, "language"), SortAttribute{3}, ImageNearTextAttribute{});
  // This field and the two after it have no SettingAttribute, and so no category, title or
  // description. ShowTutorial is cleared by ActivateIfTutorial once it has been used.
  mark("Resolution", HideInSettingsMenuAttribute{});
  mark("ShowTutorial", HideInSettingsMenuAttribute{});
  mark("ToyboxSizeOffset", HideInSettingsMenuAttribute{});
}

}  // namespace game
