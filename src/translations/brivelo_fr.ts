<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Étape 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Étape 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Étape 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Dernière étape</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>L&apos;enveloppe</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimer le bénéficiaire</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimer le montant</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimer le mémo</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimer le nom de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimer l&apos;adresse de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Payez à l&apos;ordre de&#xa0;:</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Date du chèque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Montant en chiffres</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Montant en lettres</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Mémo&#xa0;:</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>L&apos;enveloppe</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>Le chèque&#xa0;:</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimer le chèque verticalement</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimer le chèque horizontalement</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Placer les textes du chèque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>L&apos;enveloppe&#xa0;:</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimer l&apos;enveloppe verticalement</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimer l&apos;enveloppe horizontalement</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Placer les textes de l&apos;enveloppe</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Précédent</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Suivant &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Mise en page du chèque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d&apos;essai</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Mise en page de l&apos;enveloppe</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d&apos;essai</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
