// The accessors and the setting helpers, each base class before the classes derived from it. Every public member is
// exported. Classes that differ only in what they read are one template; here each gets its name, and loses the members
// that are not its own.

%export_header("SharedSource/ControlLayer/Accessors/AccessorBase.h")
%export_header("SharedSource/ControlLayer/Accessors/BankAccessors.h")
%export_header("SharedSource/ControlLayer/Accessors/ShootingAccessors.h")
%export_header("SharedSource/ControlLayer/Accessors/SimulatorAccessors.h")
%export_header("SharedSource/ControlLayer/Accessors/SystemAccessors.h")
%export_header("SharedSource/ControlLayer/Accessors/TuningAccessors.h")
%export_header("SharedSource/ControlLayer/Accessors/ViewAccessors.h")

// Every C# object has a GetType already.
%csmethodmodifiers ConnectionInfoAccessor::GetType "public new";
%export_header("SharedSource/ControlLayer/Accessors/NetworkAccessors.h")

%rename("$ignore", regextarget=1, fullname=1) "^InfoType::";
%export_header("SharedSource/ControlLayer/Accessors/RunningAccessors.h")

%define %without_work_counts(TYPE)
%ignore PatternVsaSettingHelper<TYPE>::SetLowerWorkCount;
%ignore PatternVsaSettingHelper<TYPE>::SetUpperWorkCount;
%ignore PatternVsaSettingHelper<TYPE>::SetEnableUpperCountLimit;
%ignore PatternVsaAccessor<TYPE>::GetLowerWorkCount;
%ignore PatternVsaAccessor<TYPE>::GetUpperWorkCount;
%ignore PatternVsaAccessor<TYPE>::GetEnableUpperCountLimit;
%enddef

%without_work_counts(VsaType::PositionAdjust)
%without_work_counts(VsaType::Shape)
%ignore PatternVsaAccessor<VsaType::PositionAdjust>::SetIndex;
%ignore PatternVsaAccessor<VsaType::PositionAdjust>::GetName;
%ignore PatternVsaAccessor<VsaType::Count>::GetAngleMargin;
%ignore PatternVsaSettingHelper<VsaType::Count>::SetAngleMargin;
// These two are reached through the base class.
%ignore PatternVsaSettingHelper<VsaType::Shape>::SetName;
%ignore PatternVsaSettingHelper<VsaType::Count>::SetName;

%export_header("SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h")
%template(PositionVsaSettingHelper) PatternVsaSettingHelper<VsaType::PositionAdjust>;
%template(ShapeVsaSettingHelper) PatternVsaSettingHelper<VsaType::Shape>;
%template(CountVsaSettingHelper) PatternVsaSettingHelper<VsaType::Count>;
%template(ColorAreaVsaSettingHelper) AreaVsaSettingHelper<VsaType::ColorArea>;
%template(MonoAreaVsaSettingHelper) AreaVsaSettingHelper<VsaType::MonoArea>;

%export_header("SharedSource/ControlLayer/Accessors/VsaAccessors.h")
%template(PositionVsaAccessor) PatternVsaAccessor<VsaType::PositionAdjust>;
%template(ShapeVsaAccessor) PatternVsaAccessor<VsaType::Shape>;
%template(CountVsaAccessor) PatternVsaAccessor<VsaType::Count>;
%template(ColorAreaVsaAccessor) AreaVsaAccessor<VsaType::ColorArea>;
%template(MonoAreaVsaAccessor) AreaVsaAccessor<VsaType::MonoArea>;

%ignore LoggedResultAccessor<accessors::ImageSource::SimulatorLog>::GetWithoutAttr;
%ignore FullImageAccessor<accessors::ImageSource::Live>::SetIndex;
%rename(GetLiveWidth) FullImageAccessor<accessors::ImageSource::Live>::GetLoggedWidth;
%rename(GetLiveHeight) FullImageAccessor<accessors::ImageSource::Live>::GetLoggedHeight;
%rename(GetLiveImage) FullImageAccessor<accessors::ImageSource::Live>::GetLoggedImage;
%rename(GetLiveImageMono) FullImageAccessor<accessors::ImageSource::Live>::GetLoggedImageMono;
%rename(GetLiveArea) FullImageAccessor<accessors::ImageSource::Live>::GetLoggedArea;

%export_header("SharedSource/ControlLayer/Accessors/LogAccessors.h")
%template(ImageBufferAccessor) LoggedResultAccessor<accessors::ImageSource::History>;
%template(SimulatorLogAccessor) LoggedResultAccessor<accessors::ImageSource::SimulatorLog>;
%template(LoggedImageAccessor) FullImageAccessor<accessors::ImageSource::History>;
%template(SimulatorLogImageAccessor) FullImageAccessor<accessors::ImageSource::SimulatorLog>;
%template(LiveImageAccessor) FullImageAccessor<accessors::ImageSource::Live>;
